// CLxCommandNames: command names gathered from the frame's menus; the customize area's catalogue service.
#include "framework/Pch.h"
#include "uilib/frames/CommandNames.h"

#include "framework/FrameWnd.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/toolbars/MenuBar.h"

// The flag is stored before the body runs, because the fill that starts here reaches AddCommand,
// which reads it for each text.
CLxCommandNames::CLxCommandNames(CFrameWnd* frame, BOOL fromMenus, UINT flags)
    : m_frame(frame), m_keepAmpersands((flags & KeepAmpersands) != 0)
{
    if (fromMenus)
        FillCategoriesFromMenus();
}

CLxCommandNames::~CLxCommandNames() = default;

LPCTSTR CLxCommandNames::GetCommandName(UINT command) const
{
    // PLookup searches without inserting, so asking for an unknown id leaves GetCommandCount
    // unchanged.
    const auto* pair = m_names.PLookup(command);
    return pair != nullptr ? static_cast<LPCTSTR>(pair->value) : nullptr;
}

void CLxCommandNames::FillCategoriesFromMenus()
{
    if (m_frame == nullptr)
        return;
    HMENU menu = m_frame->m_hMenuDefault;
    // Without a default menu on the frame itself, the menu comes from the library frame's menu
    // bar. Each step of the chain may give null, and then the catalogue stays empty.
    if (menu == nullptr) {
        auto* frame = DYNAMIC_DOWNCAST(CLxFrameWnd, m_frame);
        auto* menuBar = frame != nullptr ? DYNAMIC_DOWNCAST(CLxMenuBar, frame->GetFrameImpl().menuBar) : nullptr;
        menu = menuBar != nullptr ? menuBar->GetDefaultMenu() : nullptr;
    }
    if (menu != nullptr)
        AddMenuCommands(menu);
}

void CLxCommandNames::AddMenuCommands(HMENU menu)
{
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        const UINT command = ::GetMenuItemID(menu, i);
        // Separators report id 0 and carry no command.
        if (command == 0)
            continue;
        // GetMenuItemID gives -1 for an item that opens a sub-menu. The walk goes down into it,
        // and the popup's own title is not recorded.
        if (command == (UINT)-1) {
            if (HMENU sub = ::GetSubMenu(menu, i))
                AddMenuCommands(sub);
            continue;
        }
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 255, MF_BYPOSITION);
        AddCommand(command, text);
    }
}

void CLxCommandNames::AddCommand(UINT command, CString text)
{
    if (m_frame != nullptr) {
        auto* frame = DYNAMIC_DOWNCAST(CLxFrameWnd, m_frame);
        // The frame's bar-menu placeholder never enters the catalogue.
        if (frame != nullptr && command != 0 && command == frame->GetFrameImpl().barsMenuItemId)
            return;
    }
    text.Trim();
    // A text such as "&Open\tCtrl+O" becomes "Open": first the ampersand goes, then everything
    // from the tab on.
    if (!m_keepAmpersands)
        text.Remove(L'&');
    const int tab = text.Find(L'\t');
    if (tab >= 0)
        text = text.Left(tab);
    // An item without text, such as an owner-drawn one, takes its name from the command's string
    // resource: "Opens a file\nOpen" has its newline at 12, so Mid(13) gives "Open". A prompt
    // without a newline gives no name.
    if (text.IsEmpty()) {
        CString prompt;
        const int newline = prompt.LoadString(command) ? prompt.Find(L'\n') : -1;
        if (newline >= 0)
            text = prompt.Mid(newline + 1);
    }
    // The first name found for an id stays, so the menu order decides between duplicates.
    if (text.IsEmpty() || m_names.PLookup(command) != nullptr)
        return;
    m_names.SetAt(command, text);
}

CLxCommandNameList* CLxCustomizeFrameServices::CreateCommandNames(CFrameWnd* frame, UINT flags)
{
    return new CLxCommandNames(frame, TRUE, flags);
}

BOOL CLxCustomizeFrameServices::HasUserTools()
{
    return FALSE;
}

BOOL CLxCustomizeFrameServices::LoadUserTools(LPCTSTR)
{
    return FALSE;
}

BOOL CLxCustomizeFrameServices::SaveUserTools(LPCTSTR)
{
    return FALSE;
}

namespace {

CLxServicesSlot& CustomizeFrameServicesSlot()
{
    static CLxCustomizeFrameServices defaults;
    // The slot refers to the default object, so that object is constructed first and, as a
    // function static, destroyed after the slot.
    static CLxServicesSlot slot("customize", "CLxCustomizeFrameServices", defaults);
    return slot;
}

// Every slot of a linked file is listed from this file's static initialisation at the latest.
bool ListCustomizeFrameSlot()
{
    CustomizeFrameServicesSlot();
    return true;
}

// Initialising this constant is what runs the listing; the value itself is not read.
[[maybe_unused]] const bool g_customizeFrameSlotListed = ListCustomizeFrameSlot();

} // namespace

CLxCustomizeFrameServices& LxCustomizeFrameServices()
{
    return static_cast<CLxCustomizeFrameServices&>(CustomizeFrameServicesSlot().Current());
}

CLxCustomizeFrameServices* LxSetCustomizeFrameServices(CLxCustomizeFrameServices* services)
{
    return static_cast<CLxCustomizeFrameServices*>(CustomizeFrameServicesSlot().Set(services));
}
