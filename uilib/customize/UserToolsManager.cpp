// CLxUserTool and CLxUserToolsManager: running tools through the shell, their ids and their registry state.
#include "framework/Pch.h"
#include "uilib/customize/UserToolsManager.h"

#include "uilib/customize/CustomizeResources.h"
#include "uilib/foundation/FoundationResources.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/foundation/Registry.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>
#include <shellapi.h>

// Runs external programs, documents and links as commands, each tool being found by its command
// id. The manager owns the tools in m_tools, hands out ids from its range and reads or writes the
// list in the registry; InvokeTool looks an id up and lets the tool start itself through the
// shell. A tool's icon depends on its command, so SetCommand is the way to change the command and
// refresh both. Icons are either the tool's own or the two shared defaults in g_globalUiData, and
// DeleteIcons must tell them apart.
IMPLEMENT_SERIAL(CLxUserTool, CObject, VERSIONABLE_SCHEMA | 1)

CLxUserToolsManager* CLxUserToolsManager::Instance = nullptr;

namespace {

// LoadState and SaveState share these names; changing either one leaves lists that are already
// saved unread.
constexpr wchar_t kUserToolsSection[] = L"ZIVUserToolsManager";
constexpr wchar_t kToolsValue[] = L"Tools";

// Shared icons are recognised by handle, so a copy of a default icon does not count as shared and
// must be destroyed by its holder.
BOOL IsSharedToolIcon(HICON icon)
{
    return icon != nullptr && (icon == g_globalUiData.hiconTool || icon == g_globalUiData.hiconLink);
}

} // namespace

HICON LoadIconFileResource(UINT id, SIZE size)
{
    CLxLocalResource scope;
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    const auto* data = loaded != nullptr ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    const DWORD bytes = found != nullptr ? ::SizeofResource(module, found) : 0;
    // The header takes 6 bytes, with the number of images in bytes 4 and 5, low byte first.
    if (data == nullptr || bytes < 6)
        return nullptr;
    const int count = data[4] | (data[5] << 8);
    const BYTE* best = nullptr;
    int bestDistance = INT_MAX;
    // Each table entry takes 16 bytes, and the loop stops at the first that does not fit, whatever
    // the count says. With 40 bytes and a count of 3, the entries end at 22, 38 and 54, so only
    // two are looked at.
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= static_cast<int>(bytes); ++i) {
        const BYTE* entry = data + 6 + 16 * i;
        // The width is a single byte, in which 0 stands for 256.
        const int width = entry[0] == 0 ? 256 : entry[0];
        const int distance = std::abs(width - static_cast<int>(size.cx));
        // Only a strictly nearer width replaces the best, so the first of equals wins. For a
        // wanted width of 16, images of 48, 32 and 16 have distances 32, 16 and 0, and the last is
        // taken.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = entry;
        }
    }
    if (best == nullptr)
        return nullptr;
    DWORD length = 0;
    DWORD offset = 0;
    // Copied byte by byte because the fields are not aligned for a DWORD: in the first entry they
    // lie at 14 and 18.
    memcpy(&length, best + 8, sizeof(length));
    memcpy(&offset, best + 12, sizeof(offset));
    // Subtracting avoids the overflow that offset + length could have. With 1000 bytes, offset 900
    // and length 200, 200 > 100 rejects the image.
    if (offset >= bytes || length > bytes - offset)
        return nullptr;
    return ::CreateIconFromResourceEx(const_cast<BYTE*>(data + offset), length, TRUE, 0x00030000, size.cx, size.cy,
                                      LR_DEFAULTCOLOR);
}

CLxUserTool::CLxUserTool() = default;

CLxUserTool::~CLxUserTool()
{
    // In a destructor the virtual call reaches this class's own DeleteIcons, not an override.
    DeleteIcons();
}

void CLxUserTool::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        // The reading branch must take the fields in this same order. The id goes out as a DWORD
        // to fix its size in the archive.
        ar << menuText << m_command << arguments << initialFolder << static_cast<DWORD>(commandId);
        return;
    }
    CString command;
    DWORD id = 0;
    ar >> menuText >> command >> arguments >> initialFolder >> id;
    commandId = id;
    // The command is read into a local and set last: read straight into m_command, it would look
    // unchanged to SetCommand and the tool would get no icon.
    SetCommand(command);
}

BOOL CLxUserTool::IsLinkCommand(const CString& command)
{
    CString lower = command;
    lower.MakeLower();
    for (LPCTSTR prefix : {L"http://", L"https://", L"ftp://", L"mailto:"}) {
        if (lower.Find(prefix) == 0)
            return TRUE;
    }
    return FALSE;
}

void CLxUserTool::SetCommand(LPCTSTR command)
{
    if (m_command == command)
        return;
    // The new command must be in place before GetCommandIcon, which reads m_command, as does the
    // choice between the default icons. The old icons go first, since m_icon is overwritten.
    m_command = command;
    DeleteIcons();
    m_icon = GetCommandIcon();
}

BOOL CLxUserTool::Invoke()
{
    if (m_command.IsEmpty())
        return FALSE;
    CWnd* main = AfxGetMainWnd();
    // The command line is the user's own: it runs as given.
    const HINSTANCE result = ::ShellExecuteW(main != nullptr ? main->GetSafeHwnd() : nullptr, nullptr, m_command,
                                             arguments, initialFolder, SW_SHOWNORMAL);
    // ShellExecute reports success by a value above 32; smaller values are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

HICON CLxUserTool::GetCommandIcon()
{
    CString path = m_command;
    // A bare name such as "notepad.exe" is searched for, while "C:\\Tools\\a.exe" or a URL
    // contains a separator or colon and goes to the shell as it is.
    if (path.FindOneOf(L"\\/:") < 0) {
        wchar_t found[MAX_PATH] = {};
        if (::SearchPathW(nullptr, path, nullptr, MAX_PATH, found, nullptr) == 0)
            return LoadDefaultIcon();
        path = found;
    }
    SHFILEINFOW info = {};
    ::SHGetFileInfoW(path, 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON | SHGFI_SHELLICONSIZE);
    // An icon from the shell belongs to the tool and is destroyed by DeleteIcons; the default one
    // is shared.
    return info.hIcon != nullptr ? info.hIcon : LoadDefaultIcon();
}

HICON CLxUserTool::LoadDefaultIcon()
{
    const BOOL link = IsLinkCommand(m_command);
    // The reference makes the global slot a cache: the first tool of each kind loads the icon and
    // later ones reuse it. A failed load leaves the slot null, so the next call tries again.
    HICON& icon = link ? g_globalUiData.hiconLink : g_globalUiData.hiconTool;
    if (icon == nullptr) {
        CLxLocalResource scope;
        const SIZE size = g_globalUiData.smallIconSize;
        icon = static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(),
                                               MAKEINTRESOURCEW(link ? IDI_LX_USER_LINK : IDI_LX_USER_TOOL), IMAGE_ICON,
                                               size.cx, size.cy, LR_SHARED));
    }
    return icon;
}

void CLxUserTool::DeleteIcons()
{
    // A shared default may still be shown by other tools, so only the tool's own icon is
    // destroyed. The pale copy is made per tool and can go without this test.
    if (m_icon != nullptr && !IsSharedToolIcon(m_icon))
        ::DestroyIcon(m_icon);
    m_icon = nullptr;
    if (m_paleIcon != nullptr)
        ::DestroyIcon(m_paleIcon);
    m_paleIcon = nullptr;
}

void CLxUserTool::CopyFrom(const CLxUserTool& source)
{
    DeleteIcons();
    commandId = source.commandId;
    // CopyIcon gives this tool a handle of its own, even for a shared default, so both tools can
    // free their icons independently. The pale copy is left null and made when next needed.
    m_icon = source.m_icon != nullptr ? ::CopyIcon(source.m_icon) : nullptr;
    menuText = source.menuText;
    arguments = source.arguments;
    initialFolder = source.initialFolder;
    // Assigned directly, because SetCommand would throw away the icon just copied and look it up
    // again.
    m_command = source.m_command;
}

HICON CLxUserTool::GetDrawnIcon()
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    if (m_icon == nullptr || look == nullptr || !look->UseAlternateImages())
        return m_icon;
    // Made once and kept until the icons are deleted. If it cannot be made, the normal icon is
    // drawn instead.
    if (m_paleIcon == nullptr)
        m_paleIcon = g_globalUtils.CreatePaleIcon(m_icon);
    return m_paleIcon != nullptr ? m_paleIcon : m_icon;
}

void CLxUserTool::DrawToolIcon(CDC* dc, const CRect& rect)
{
    HICON icon = dc != nullptr ? GetDrawnIcon() : nullptr;
    if (icon == nullptr)
        return;
    const CSize size = g_globalUtils.GetIconSize(icon);
    // In a 20 pixel wide rectangle a 16 pixel icon starts 2 pixels in. A larger icon starts at the
    // edge and runs over the far side, since the offset never goes below 0.
    const int x = rect.left + std::max<int>(0, (rect.Width() - size.cx) / 2);
    const int y = rect.top + std::max<int>(0, (rect.Height() - size.cy) / 2);
    ::DrawIconEx(dc->GetSafeHdc(), x, y, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
}

BOOL CLxUserTool::CopyIconToClipboard()
{
    try {
        CWindowDC screen(nullptr);
        CBitmap bitmap;
        const SIZE size = g_globalUiData.smallIconSize;
        if (!bitmap.CreateCompatibleBitmap(&screen, size.cx, size.cy)) {
            AfxMessageBox(IDS_LX_COPY_IMAGE_FAILED, MB_OK);
            return FALSE;
        }
        {
            // The inner block ends the drawing DC before the clipboard gets the bitmap. The
            // background is filled first because a new bitmap's contents are undefined and the
            // icon may have transparent parts.
            BitmapDC memory(static_cast<HBITMAP>(bitmap.GetSafeHandle()), screen.GetSafeHdc());
            const CRect rect(CPoint(0, 0), size);
            memory.Cdc().FillRect(rect, &g_globalUiData.brBtnFace);
            DrawToolIcon(&memory.Cdc(), rect);
        }
        CWnd* main = AfxGetMainWnd();
        if (!::OpenClipboard(main != nullptr ? main->GetSafeHwnd() : nullptr)) {
            AfxMessageBox(IDS_LX_COPY_IMAGE_FAILED, MB_OK);
            return FALSE;
        }
        // A clipboard that could not be emptied or refused the data is a failed copy, not a success.
        BOOL copied = ::EmptyClipboard();
        // The clipboard owns the bitmap once it took it.
        if (copied && ::SetClipboardData(CF_BITMAP, bitmap.GetSafeHandle()) != nullptr)
            bitmap.Detach();
        else
            copied = FALSE;
        ::CloseClipboard();
        if (!copied)
            AfxMessageBox(IDS_LX_COPY_IMAGE_FAILED, MB_OK);
        return copied;
    } catch (...) {
        AfxMessageBox(IDS_LX_INTERNAL_ERROR, MB_OK);
        return FALSE;
    }
}

CLxUserToolsManager::CLxUserToolsManager(UINT placeholder, UINT first, UINT last, CRuntimeClass* tools,
                                         UINT argumentsMenu, UINT folderMenu)
    : placeholderCommand(placeholder), firstCommand(first), lastCommand(last),
      toolClass(tools != nullptr ? tools : RUNTIME_CLASS(CLxUserTool)), argumentsMenuId(argumentsMenu),
      initialFolderMenuId(folderMenu)
{
    // A later manager leaves Instance alone, and the destructor clears it only for the manager it
    // points to.
    if (Instance == nullptr)
        Instance = this;
}

CLxUserToolsManager::~CLxUserToolsManager()
{
    RemoveAllTools();
    if (Instance == this)
        Instance = nullptr;
}

void CLxUserToolsManager::RemoveAllTools()
{
    // GetNext moves on before the tool is deleted, so the position stays usable. Toolbar buttons
    // are not touched here, unlike in RemoveTool.
    for (POSITION pos = m_tools.GetHeadPosition(); pos != nullptr;)
        delete m_tools.GetNext(pos);
    m_tools.RemoveAll();
}

BOOL CLxUserToolsManager::LoadState(LPCTSTR profile)
{
    // Cleared first, so a failed load leaves an empty list and not the previous one.
    RemoveAllTools();
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, FALSE);
    if (!registry.OpenKey(GetRegistryPath(kUserToolsSection, profile)))
        return FALSE;
    CObList loaded;
    if (!registry.ReadObList(kToolsValue, loaded))
        return FALSE;
    // The value is outside data: only tools with an id of the range, each id once, are taken. A tool with an id
    // outside the range would be listed, but choosing it sends its id on as an ordinary command, running whatever
    // command has that id and never the tool; a second tool on an id already taken would run the first one, since
    // a command finds its tool by id.
    for (POSITION pos = loaded.GetHeadPosition(); pos != nullptr;) {
        CObject* object = loaded.GetNext(pos);
        auto* tool = DYNAMIC_DOWNCAST(CLxUserTool, object);
        // Each object ends up either owned by m_tools or deleted; the local list frees only its
        // nodes.
        if (tool != nullptr && IsUserToolCommand(tool->commandId) && FindTool(tool->commandId) == nullptr)
            m_tools.AddTail(tool);
        else
            delete object;
    }
    return TRUE;
}

BOOL CLxUserToolsManager::SaveState(LPCTSTR profile)
{
    RegistryHolder holder;
    CLxRegistry& registry = holder.Create(FALSE, FALSE);
    if (!registry.CreateKey(GetRegistryPath(kUserToolsSection, profile)))
        return FALSE;
    return registry.WriteCollection(kToolsValue, m_tools);
}

CLxUserTool* CLxUserToolsManager::CreateNewTool()
{
    // The order of the range is tested first because the unsigned difference would wrap. For ids
    // 100 to 103 the difference is 3, so a fourth tool still fits and a fifth is refused.
    if (lastCommand < firstCommand || static_cast<UINT>(m_tools.GetCount()) > lastCommand - firstCommand)
        return nullptr;
    // Ids freed by removed tools are used again: with 100, 101 and 103 taken, the new tool gets
    // 102.
    for (UINT id = firstCommand; id <= lastCommand; ++id) {
        if (FindTool(id) != nullptr)
            continue;
        auto* tool = DYNAMIC_DOWNCAST(CLxUserTool, toolClass->CreateObject());
        if (tool == nullptr)
            return nullptr;
        tool->commandId = id;
        m_tools.AddTail(tool);
        return tool;
    }
    return nullptr;
}

BOOL CLxUserToolsManager::RemoveTool(CLxUserTool* tool)
{
    POSITION pos = tool != nullptr ? m_tools.Find(tool) : nullptr;
    if (pos == nullptr)
        return FALSE;
    m_tools.RemoveAt(pos);
    // The id is saved because the buttons are looked up by it after the tool is gone.
    const UINT command = tool->commandId;
    delete tool;
    if (keepButtons)
        return TRUE;
    const CObList& bars = CLxToolBar::GetAllToolBars();
    for (POSITION barPos = bars.GetHeadPosition(); barPos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(bars.GetNext(barPos));
        BOOL removed = FALSE;
        // A bar can hold the command more than once and removing a button shifts the indices, so
        // the search starts again after each removal. The layout is then adjusted once per bar.
        for (int index = bar->CommandToIndex(command); index >= 0; index = bar->CommandToIndex(command)) {
            bar->RemoveButton(index);
            removed = TRUE;
        }
        if (removed && bar->GetSafeHwnd() != nullptr)
            bar->AdjustLayout();
    }
    return TRUE;
}

BOOL CLxUserToolsManager::MoveTool(CLxUserTool* tool, BOOL up)
{
    POSITION pos = tool != nullptr ? m_tools.Find(tool) : nullptr;
    POSITION neighbour = pos;
    if (pos == nullptr)
        return FALSE;
    if (up)
        m_tools.GetPrev(neighbour);
    else
        m_tools.GetNext(neighbour);
    // The first tool has no place further up and the last none further down; the list is still
    // untouched here.
    if (neighbour == nullptr)
        return FALSE;
    // The neighbour was found before this because pos is invalid once removed. Moving C up in A,
    // B, C finds B, takes C out and inserts it before B, giving A, C, B.
    m_tools.RemoveAt(pos);
    if (up)
        m_tools.InsertBefore(neighbour, tool);
    else
        m_tools.InsertAfter(neighbour, tool);
    return TRUE;
}

CLxUserTool* CLxUserToolsManager::FindTool(UINT command) const
{
    if (!IsUserToolCommand(command))
        return nullptr;
    for (POSITION pos = m_tools.GetHeadPosition(); pos != nullptr;) {
        auto* tool = static_cast<CLxUserTool*>(m_tools.GetNext(pos));
        if (tool->commandId == command)
            return tool;
    }
    return nullptr;
}

BOOL CLxUserToolsManager::InvokeTool(UINT command)
{
    // An id outside the range or without a tool gives null, and the result is FALSE with nothing
    // run.
    CLxUserTool* tool = FindTool(command);
    return tool != nullptr && tool->Invoke();
}
