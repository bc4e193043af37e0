// CLxDlgPopupMenu and CLxDlgPopupMenuBar: a dialog in a popup menu's frame, and the link back to its opener.
#include "framework/Pch.h"
#include "uilib/toolbars/DlgPopupMenu.h"

#include "uilib/dialogs/ClosePopupDialog.h"
#include "uilib/dialogs/LxDialog.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"

#include <algorithm>

// Hosts a dialog in a popup menu's frame by keeping the item bar empty and hidden and spreading
// the dialog over the framed area. A constructor creates the dialog object and keeps the link to
// the opener; OnCreate then makes the dialog's window and lays the menu out a second time. The
// dialog's width lives in the bar and its height in the logo size, which is how the menu's own
// size computations leave room for it. Both numbers follow later resizes.
IMPLEMENT_DYNAMIC(CLxDlgPopupMenuBar, CLxPopupMenuBar)
IMPLEMENT_DYNAMIC(CLxDlgPopupMenu, CLxPopupMenu)

BEGIN_MESSAGE_MAP(CLxDlgPopupMenu, CLxPopupMenu)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

namespace {

constexpr UINT kDialogBarId = 0xE812;
constexpr int kLogoAtBottom = 3;

} // namespace

CSize CLxDlgPopupMenuBar::CalcDynamicSize(BOOL vertical)
{
    CSize size = CLxPopupMenuBar::CalcDynamicSize(vertical);
    // The dialog's width is a lower bound: a base width of 40 with a dialog of 300 gives 300.
    size.cx = std::max<int>(size.cx, dialogWidth);
    return size;
}

CLxDlgPopupMenu::CLxDlgPopupMenu(CLxEdit* edit, CRuntimeClass* dialogClass, UINT templateId) : m_edit(edit)
{
    // This link stays with the popup; MakeLink creates a separate one for the dialog, so the two
    // can be deleted independently.
    m_parentLink = new CLxParentEditPtr(edit);
    Init(dialogClass, templateId);
}

CLxDlgPopupMenu::CLxDlgPopupMenu(CLxMenuButton* button, CRuntimeClass* dialogClass, UINT templateId)
    : m_menuButton(button)
{
    m_parentLink = new CLxParentMenuButtonPtr(button);
    Init(dialogClass, templateId);
}

CLxDlgPopupMenu::CLxDlgPopupMenu(CLxClosePopupDialogImpl* parentLink, CLxClosePopupDialogImpl* dialogLink,
                                 CRuntimeClass* dialogClass, UINT templateId)
    : m_parentLink(parentLink), m_dialogLink(dialogLink)
{
    Init(dialogClass, templateId);
}

void CLxDlgPopupMenu::Init(CRuntimeClass* dialogClass, UINT templateId)
{
    m_animationDisabled = TRUE;
    m_templateId = templateId;
    // An object that is not a CLxDialog is deleted again and m_dialog stays null, which makes
    // OnCreate fail later.
    CObject* object = dialogClass != nullptr ? dialogClass->CreateObject() : nullptr;
    m_dialog = object != nullptr ? DYNAMIC_DOWNCAST(CLxDialog, object) : nullptr;
    if (m_dialog == nullptr)
        delete object;
    SetLogo(0, kLogoAtBottom, FALSE);
}

CLxDlgPopupMenu::~CLxDlgPopupMenu()
{
    delete m_dialog;
    m_dialog = nullptr;
    if (m_dialogBar.GetSafeHwnd() != nullptr)
        m_dialogBar.DestroyWindow();
    // After a normal close both links are null here: OnDestroy has deleted the first and MakeLink
    // has given away the second. They remain only when the window was not created that far.
    delete m_parentLink;
    delete m_dialogLink;
}

CLxClosePopupDialogImpl* CLxDlgPopupMenu::MakeLink()
{
    if (m_edit != nullptr)
        return new CLxParentEditPtr(m_edit);
    if (m_menuButton != nullptr)
        return new CLxParentMenuButtonPtr(m_menuButton);
    // Giving up the pointer passes ownership to the caller, so a second call returns null and the
    // destructor does not delete the link.
    CLxClosePopupDialogImpl* link = m_dialogLink;
    m_dialogLink = nullptr;
    return link;
}

CWnd* CLxDlgPopupMenu::GetParentButtonRect(CRect& rect) const
{
    if (m_parentLink != nullptr)
        return m_parentLink->GetParentArea(rect);
    return CLxPopupMenu::GetParentButtonRect(rect);
}

BOOL CLxDlgPopupMenu::HasActiveChildPopup() const
{
    if (m_dialog == nullptr || m_dialog->GetSafeHwnd() == nullptr)
        return FALSE;
    // An open list of a combo box that has the focus inside the dialog counts as a child popup.
    HWND focus = ::GetFocus();
    if (focus == nullptr || !::IsChild(m_dialog->GetSafeHwnd(), focus))
        return FALSE;
    wchar_t className[32] = {};
    ::GetClassNameW(focus, className, 32);
    return ::lstrcmpiW(className, L"ComboBox") == 0 && ::SendMessageW(focus, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

int CLxDlgPopupMenu::OnCreate(LPCREATESTRUCT create)
{
    const int gripper = m_resizable ? g_globalUtils.ScaleByDPI(9) : 0;
    if (CLxPopupMenu::OnCreate(create) == -1)
        return -1;
    if (m_dialog == nullptr)
        return -1;
    // The item bar stays empty and hidden; it answers the menu's size questions.
    if (!m_dialogBar.CreateInMenu(this, WS_CHILD | 0x00402808, kDialogBarId))
        return -1;
    // The link is set before Create, because the dialog's initialisation already runs inside that
    // call.
    m_dialog->SetClosePopupDialog(MakeLink());
    if (!m_dialog->Create(m_templateId, this))
        return -1;
    m_dialog->ShowWindow(SW_SHOWNOACTIVATE);
    m_dialog->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(g_globalUiData.regularFont.GetSafeHandle()), TRUE);
    CWnd* topFrame = GetTopLevelFrame();
    m_dialog->SetOwner(topFrame != nullptr ? static_cast<CWnd*>(topFrame) : this);
    CRect dialogRect;
    m_dialog->GetWindowRect(dialogRect);
    m_dialogBar.dialogWidth = dialogRect.Width();
    m_logoSize = dialogRect.Height();
    // The size computed so far is the menu's without the dialog: the smallest the user may make it is that with
    // the dialog below.
    if (m_resizable) {
        const CSize computed = m_finalSize;
        // With a computed size of 100 by 20, a dialog of 300 by 200 and a gripper of 9, the
        // minimum is 300 by 202.
        EnableResize(std::max<int>(dialogRect.Width(), computed.cx), computed.cy + dialogRect.Height() - 2 * gripper);
    }
    // The menu's own layout ran before the dialog existed: laid out only then, the menu would keep no room for the
    // dialog and leave it unplaced.
    RecalcLayout();
    return 0;
}

void CLxDlgPopupMenu::RecalcLayout(BOOL notify)
{
    CLxPopupMenu::RecalcLayout(notify);
    if (m_dialogBar.GetSafeHwnd() != nullptr)
        m_dialogBar.ShowWindow(SW_HIDE);
    if (m_bar.GetSafeHwnd() != nullptr)
        m_bar.ShowWindow(SW_HIDE);
    if (m_dialog == nullptr || m_dialog->GetSafeHwnd() == nullptr)
        return;
    // During the base class's OnCreate the dialog has no window yet, so the layout ends above and
    // OnCreate repeats it.
    const CRect area = FramedArea();
    m_dialog->SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLxDlgPopupMenu::OnDestroy()
{
    if (m_parentLink != nullptr) {
        // The opener hears of the end before the link is deleted. Clearing the pointer keeps the
        // destructor from deleting it twice and sends GetParentButtonRect to the base class.
        m_parentLink->OnDestroyPopupDialog();
        delete m_parentLink;
        m_parentLink = nullptr;
    }
    if (m_dialog != nullptr && m_dialog->GetSafeHwnd() != nullptr)
        m_dialog->DestroyWindow();
    CLxPopupMenu::OnDestroy();
}

void CLxDlgPopupMenu::OnWindowPosChanging(WINDOWPOS* position)
{
    // The change is added before the base handler runs, so that it works with the new room: 10
    // wider and 20 taller adds 10 to the bar's width and 20 to the logo size.
    const CSize change = ResizeChange(position);
    m_logoSize += change.cy;
    m_dialogBar.dialogWidth += change.cx;
    CLxPopupMenu::OnWindowPosChanging(position);
}
