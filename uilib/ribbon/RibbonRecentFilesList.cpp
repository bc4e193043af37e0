// CLxRecentFilesListBox: filling, drawing, pins and opening of the backstage recent files list.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonRecentFilesList.h"

#include "framework/CommonDialogs.h"
#include "framework/DocTemplate.h"
#include "framework/RecentFileList.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/frames/FrameWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/ribbon/RibbonBackstageView.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CLxRecentFilesListBox, CLxListBox)

BEGIN_MESSAGE_MAP(CLxRecentFilesListBox, CLxListBox)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

constexpr UINT kFirstRecentCommand = 0xE110;
constexpr int kIconSize = 32;

// The frame that receives the list's commands, owns its folder dialog and supplies its icons: the frame set for
// every window, else the list's own top-level frame, else the main window.
// A list outside any library frame (a page shown on its own) still finds the application's main frame: without
// it the list's commands would be posted to no window and lost.
CFrameWnd* RecentListFrame(CWnd* list)
{
    if (CFrameWnd* frame = LxTopLevelFrameOf(list))
        return frame;
    return DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
}

// Folder part (drive and directory, with its trailing separator) and name part (name and extension) of a path.
void SplitRecentPath(const CString& path, CString& folder, CString& name)
{
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    const int colon = path.GetLength() >= 2 && path[1] == L':' ? 1 : -1;
    const int cut = std::max(slash, colon);
    folder = path.Left(cut + 1);
    name = path.Mid(cut + 1);
}

} // namespace

CLxRecentFilesListBox::CLxRecentFilesListBox()
{
    visualManagerMode = TRUE;
}

CLxRecentFilesListBox::~CLxRecentFilesListBox()
{
    DestroyIcons();
}

void CLxRecentFilesListBox::DestroyIcons()
{
    for (INT_PTR i = 0; i < icons.GetSize(); i++) {
        if (icons[i] != nullptr)
            ::DestroyIcon(icons[i]);
    }
    icons.RemoveAll();
}

int CLxRecentFilesListBox::RowHeight()
{
    return std::max(g_globalUtils.ScaleByDPI(kIconSize) + 4, g_globalUiData.textHeight * 5 / 2);
}

void CLxRecentFilesListBox::SetShowFolders(BOOL folders)
{
    if (showFolders == folders)
        return;
    showFolders = folders;
    if (GetSafeHwnd() != nullptr)
        FillList();
}

void CLxRecentFilesListBox::FillList(LPCTSTR select)
{
    CStringArray recent;
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pRecentFileList != nullptr) {
        CRecentFileList& list = *app->m_pRecentFileList;
        for (int i = 0; i < list.GetSize(); i++)
            recent.Add(list[i]);
    }
    CStringArray pinned;
    if (g_pWorkspace != nullptr)
        pinned.Copy(showFolders ? g_pWorkspace->pinnedFolders : g_pWorkspace->pinnedFiles);

    ResetContent();
    captions.RemoveAll();
    hotItem = -1;
    pressedItem = -1;
    SetItemHeight(0, RowHeight());
    DestroyIcons();

    const CString selectPath = select != nullptr ? select : L"";
    for (INT_PTR i = 0; i < pinned.GetSize(); i++) {
        // A pinned folder is a folder part as a whole: split as a file path it would show and open its parent, stay
        // beside its own unpinned row and keep a pin that no click could remove.
        CString path = pinned[i];
        if (showFolders && !path.IsEmpty() && path.Right(1) != L"\\" && path.Right(1) != L"/")
            path += L"\\";
        const int row = AddItem(path, 0, TRUE);
        if (row >= 0 && !selectPath.IsEmpty() && pinned[i] == selectPath)
            SetCurSel(row);
    }
    if (GetCount() > 0) {
        AddSeparator();
        icons.Add(nullptr);
    }
    for (INT_PTR i = 0; i < recent.GetSize(); i++) {
        const int row = AddItem(recent[i], kFirstRecentCommand + static_cast<UINT>(i), FALSE);
        if (row >= 0 && !selectPath.IsEmpty() && recent[i] == selectPath)
            SetCurSel(row);
    }
    const int last = GetCount() - 1;
    if (last >= 0 && IsCaptionItem(last)) {
        DeleteString(last);
        captions.RemoveAll();
        if (icons.GetSize() > last)
            icons.RemoveAt(last);
    }
}

int CLxRecentFilesListBox::AddItem(LPCTSTR path, DWORD_PTR itemData, BOOL pinned)
{
    const CString full = path != nullptr ? path : L"";
    if (full.IsEmpty())
        return -1;
    CString folder;
    CString name;
    SplitRecentPath(full, folder, name);
    CString firstLine = name;
    CString description = full;
    if (showFolders) {
        if (!folder.IsEmpty() && (folder.Right(1) == L"\\" || folder.Right(1) == L"/"))
            folder = folder.Left(folder.GetLength() - 1);
        const int slash = std::max(folder.ReverseFind(L'\\'), folder.ReverseFind(L'/'));
        firstLine = folder.Mid(slash + 1);
        description = folder;
    }
    const CString rowText = firstLine + L"\n" + folder;
    if (GetSafeHwnd() != nullptr && FindStringExact(-1, rowText) != LB_ERR)
        return -1;
    const int row = AddString(rowText);
    if (row < 0)
        return -1;
    SetItemData(row, itemData);
    SetItemDescription(row, description);
    // The pinned state is also the row's image: 1 pinned, 0 not.
    SetItemImage(row, pinned ? 1 : 0);
    if (pinned)
        SetItemPinned(row, TRUE, FALSE);
    HICON icon = nullptr;
    const CSize size(g_globalUtils.ScaleByDPI(kIconSize), g_globalUtils.ScaleByDPI(kIconSize));
    CFrameWnd* frame = RecentListFrame(this);
    const CString iconPath = showFolders ? folder : full;
    // The frames lie below this list's area: they are asked with the row and the path, not with the list.
    if (auto* mdi = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame))
        icon = mdi->GetRecentFileIcon(row, iconPath, size);
    else if (auto* sdi = DYNAMIC_DOWNCAST(CLxFrameWnd, frame))
        icon = sdi->GetRecentFileIcon(row, iconPath, size);
    icons.SetAtGrow(row, icon);
    return row;
}

CString CLxRecentFilesListBox::GetItemPath(int index) const
{
    if (index < 0 || index >= GetCount() || IsCaptionItem(index))
        return CString();
    CString rowText;
    GetText(index, rowText);
    const int feed = rowText.Find(L'\n');
    if (feed < 0)
        return rowText;
    const CString folder = rowText.Mid(feed + 1);
    return showFolders ? folder : folder + rowText.Left(feed);
}

void CLxRecentFilesListBox::OnDrawItem(CDC* dc, CRect rect, int index)
{
    if (IsCaptionItem(index)) {
        CLxListBox::OnDrawItem(dc, rect, index);
        return;
    }
    CRect itemRect;
    GetItemRect(index, itemRect);
    HICON icon = index < icons.GetSize() ? icons[index] : nullptr;
    if (icon != nullptr) {
        const int size = g_globalUtils.ScaleByDPI(kIconSize);
        const int y = itemRect.top + std::max(0, (itemRect.Height() - size) / 2);
        ::DrawIconEx(dc->GetSafeHdc(), rect.left + 3, y, icon, size, size, 0, nullptr, DI_NORMAL);
        rect.left += size + 1;
    }
    rect.DeflateRect(10, 0);
    CString rowText;
    GetText(index, rowText);
    const int feed = rowText.Find(L'\n');
    if (feed < 0) {
        dc->DrawText(rowText, rect, 0);
        return;
    }
    const CString first = rowText.Left(feed);
    const CString second = rowText.Mid(feed + 1);
    CFont* old = dc->SelectObject(&g_globalUiData.boldFont);
    const int firstHeight = dc->GetTextExtent(first.IsEmpty() ? CString(L"W") : first).cy;
    dc->SelectObject(old);
    const int secondHeight = dc->GetTextExtent(second.IsEmpty() ? CString(L"W") : second).cy;
    const int gap = std::max(0, (rect.Height() - firstHeight - secondHeight) / 3);
    // Without prefix processing: an ampersand in a file or folder name is shown, not taken for an underline.
    const UINT format = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
    CRect line = rect;
    line.top += gap;
    line.bottom = line.top + firstHeight;
    old = dc->SelectObject(&g_globalUiData.boldFont);
    dc->DrawText(first, line, format);
    dc->SelectObject(old);
    line.top = line.bottom + gap;
    line.bottom = line.top + secondHeight;
    dc->DrawText(second, line, format);
}

void CLxRecentFilesListBox::OnClickPin(int index)
{
    if (index < 0 || index >= GetCount() || IsCaptionItem(index))
        return;
    // The row's image is its pinned state.
    const BOOL pinned = GetItemImage(index) == 1;
    if (g_pWorkspace == nullptr) {
        SetItemImage(index, pinned ? 0 : 1);
        SetItemPinned(index, !pinned);
        return;
    }
    const CString path = GetItemPath(index);
    g_pWorkspace->SetPinned(!showFolders, path, !pinned);
    FillList(path);
}

void CLxRecentFilesListBox::OnLButtonDown(UINT flags, CPoint point)
{
    BOOL onPin = FALSE;
    const int row = HitTest(point, &onPin);
    CLxListBox::OnLButtonDown(flags, point);
    pinPressed = pressedItem >= 0 && pressedItem == row && onPin;
}

void CLxRecentFilesListBox::OnMouseMove(UINT flags, CPoint point)
{
    // While a pin is pressed the list keeps its hot row; a row pressed elsewhere follows the pointer.
    if (pressedItem < 0 || !pinPressed)
        CLxListBox::OnMouseMove(flags, point);
}

void CLxRecentFilesListBox::OpenRow(int index)
{
    if (index < 0 || index >= GetCount() || IsCaptionItem(index))
        return;
    const CString path = GetItemPath(index);
    const UINT command = static_cast<UINT>(GetItemData(index));
    if (showFolders)
        OpenFolder(path);
    else if (command != 0)
        ExecuteCommand(command);
    else
        OpenFile(path);
}

void CLxRecentFilesListBox::OnClickItem(int index)
{
    OpenRow(index);
}

BOOL CLxRecentFilesListBox::OnReturnKey()
{
    OpenRow(GetCurSel());
    return TRUE;
}

BOOL CLxRecentFilesListBox::CloseBackstage()
{
    for (CWnd* parent = GetParent(); parent != nullptr; parent = parent->GetParent()) {
        if (parent->IsKindOf(RUNTIME_CLASS(CLxRibbonBackstageView))) {
            parent->SendMessage(WM_CLOSE);
            return TRUE;
        }
    }
    return FALSE;
}

void CLxRecentFilesListBox::ExecuteCommand(UINT id)
{
    CFrameWnd* frame = RecentListFrame(this);
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->PostMessage(WM_COMMAND, id);
    CloseBackstage();
}

void CLxRecentFilesListBox::OpenFile(LPCTSTR path)
{
    const CString file = path;
    CloseBackstage();
    if (CWinApp* app = AfxGetApp())
        app->OpenDocumentFile(file);
}

void CLxRecentFilesListBox::OpenFolder(LPCTSTR folder)
{
    const CString initialDir = folder;
    CFrameWnd* frame = RecentListFrame(this);
    CloseBackstage();
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    CString filter;
    CString defaultExt;
    for (POSITION pos = app->GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(pos);
        CString description;
        CString ext;
        // A template without a filter name or extension is left out: its empty entry would end the filter
        // string there and drop the entries after it.
        if (docTemplate == nullptr || !docTemplate->GetDocString(description, CDocTemplate::filterName) ||
            !docTemplate->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty())
            continue;
        if (defaultExt.IsEmpty())
            defaultExt = ext.Left(1) == L"." ? ext.Mid(1) : ext;
        filter += description + L"|*" + ext + L"|";
    }
    CString allFiles;
    if (!allFiles.LoadString(61442))
        allFiles = L"All Files (*.*)";
    filter += allFiles + L"|*.*||";
    CFileDialog dialog(TRUE, defaultExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(defaultExt), nullptr,
                       OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, frame);
    CString title;
    if (!title.LoadString(61440))
        title = L"Open";
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = initialDir;
    if (dialog.DoModal() == IDOK)
        app->OpenDocumentFile(dialog.GetPathName());
}
