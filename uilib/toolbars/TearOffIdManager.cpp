// The tear-off id manager.
#include "framework/Pch.h"
#include "uilib/toolbars/TearOffIdManager.h"

#include <algorithm>

// Hands out ids from an inclusive range to sub-menus that can be torn off, and stores each id
// inside the menu item's text. The use count of an id sits at id minus m_firstId, and a count of 0
// means the id is free. SetupTearOffMenus reserves ids and writes them into the texts;
// ReleaseMenuIds reads them back and frees them.
TearOffIdManager* TearOffIdManager::Instance = nullptr;

namespace {

constexpr TCHAR kIdMark = 1;
constexpr int kMenuTextLimit = 1024;

} // namespace

TearOffIdManager::TearOffIdManager(UINT firstId, UINT lastId)
{
    if (firstId != 0 && lastId != 0 && lastId >= firstId) {
        m_firstId = firstId;
        m_lastId = lastId;
        // Both ends count, so 100 to 102 makes three slots. For a refused range the vector stays
        // empty, which makes InRange false for every id.
        m_useCounts.assign(static_cast<size_t>(lastId - firstId) + 1, 0);
    }
}

TearOffIdManager::~TearOffIdManager()
{
    if (Instance == this)
        Instance = nullptr;
}

TearOffIdManager* TearOffIdManager::Create(UINT firstId, UINT lastId)
{
    // Once a manager exists the arguments are ignored and the first range stays in force.
    if (Instance == nullptr)
        Instance = new TearOffIdManager(firstId, lastId);
    return Instance;
}

CString TearOffIdManager::MenuText(HMENU menu, int position)
{
    // The zeroed buffer yields an empty string when the text cannot be read.
    TCHAR buffer[kMenuTextLimit + 1] = {};
    ::GetMenuString(menu, position, buffer, kMenuTextLimit, MF_BYPOSITION);
    return CString(buffer);
}

void TearOffIdManager::SetupTearOffMenus(HMENU menu)
{
    if (menu == nullptr || !::IsMenu(menu))
        return;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        HMENU sub = ::GetSubMenu(menu, i);
        if (sub == nullptr)
            continue;
        if (::GetMenuState(menu, i, MF_BYPOSITION) & MF_MENUBARBREAK) {
            CString text = MenuText(menu, i);
            // An item that already carries a mark keeps its id, so repeated passes over a menu
            // reserve nothing more.
            if (text.IsEmpty() || text[0] != kIdMark) {
                const UINT id = GetFreeTearOffId();
                // With no id left, the rest of this menu stays unmarked.
                if (id == 0)
                    return;
                EncodeIdInText(id, text);
                // For a sub-menu item the high byte holds its item count, so only the low byte
                // goes back in as flags.
                const UINT state = ::GetMenuState(menu, i, MF_BYPOSITION) & 0xFF;
                ::ModifyMenu(menu, i, MF_BYPOSITION | MF_POPUP | MF_STRING | state,
                             reinterpret_cast<UINT_PTR>(sub), text);
            }
        }
        SetupTearOffMenus(sub);
    }
}

// Takes the lowest free id and reserves it with a count of 1. 0 can mean "none" because a valid
// range never starts at 0.
UINT TearOffIdManager::GetFreeTearOffId()
{
    for (size_t i = 0; i < m_useCounts.size(); ++i) {
        if (m_useCounts[i] == 0) {
            m_useCounts[i] = 1;
            return m_firstId + static_cast<UINT>(i);
        }
    }
    return 0;
}

void TearOffIdManager::AddUse(UINT id, BOOL add)
{
    if (!InRange(id))
        return;
    // A count that falls back to 0 makes the id available again; it does not go below 0.
    int& count = m_useCounts[id - m_firstId];
    if (add)
        ++count;
    else if (count > 0)
        --count;
}

int TearOffIdManager::GetUseCount(UINT id) const
{
    return InRange(id) ? m_useCounts[id - m_firstId] : 0;
}

// Null frees every id. For a menu, the ids found in it and its sub-menus are set to 0 whatever
// their count.
void TearOffIdManager::ReleaseMenuIds(HMENU menu)
{
    if (menu == nullptr) {
        std::fill(m_useCounts.begin(), m_useCounts.end(), 0);
        return;
    }
    if (!::IsMenu(menu))
        return;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        CString text = MenuText(menu, i);
        const UINT id = ParseIdFromText(text);
        if (InRange(id))
            m_useCounts[id - m_firstId] = 0;
        HMENU sub = ::GetSubMenu(menu, i);
        if (sub != nullptr)
            ReleaseMenuIds(sub);
    }
}

// Returns the id and strips the prefix from the text: mark, "205", mark, "Tools" gives 205 and
// leaves "Tools". Unmarked text stays as it is and gives 0.
UINT TearOffIdManager::ParseIdFromText(CString& text)
{
    if (text.IsEmpty() || text[0] != kIdMark)
        return 0;
    UINT id = 0;
    for (int i = 1; i < text.GetLength() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        if (id > 0xFFFFFFFFu / 10)
            break; // too long to be an id
        id = id * 10 + static_cast<UINT>(text[i] - L'0');
    }
    text = text.Mid(text.ReverseFind(kIdMark) + 1);
    return id;
}

void TearOffIdManager::EncodeIdInText(UINT id, CString& text)
{
    CString encoded;
    encoded.Format(L"%c%d%c%s", kIdMark, static_cast<int>(id), kIdMark, static_cast<LPCTSTR>(text));
    text = encoded;
}
