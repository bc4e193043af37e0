// CLxMousePage: views listed with their icons; each binding goes to the mouse manager at once.
#include "framework/Pch.h"
#include "uilib/customize/MousePage.h"

#include "framework/DataExchange.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/ToolbarCustomize.h"
#include "uilib/toolbars/MouseManager.h"

#include <algorithm>
#include <commctrl.h>

// Fills one list with the mouse manager's view names and another with the sheet's commands, and
// keeps the two buttons, the command list and the description in step with the selected view's
// binding. Selecting a view runs OnViewChanged, which keeps its id in m_selectedView; the other
// handlers then write to that id, with command 0 standing for no binding. The command list has to
// be filled before a view is selected, because OnViewChanged looks the bound command up in it.
IMPLEMENT_DYNCREATE(CLxMousePage, CLxPropertyPage)

BEGIN_MESSAGE_MAP(CLxMousePage, CLxPropertyPage)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LX_MOUSE_VIEWS, OnViewChanged)
    ON_BN_CLICKED(IDC_LX_MOUSE_NO_EVENT, OnNoDoubleClick)
    ON_BN_CLICKED(IDC_LX_MOUSE_ASSOCIATE, OnAssociate)
    ON_LBN_SELCHANGE(IDC_LX_MOUSE_COMMANDS, OnSelchangeCommands)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CLxMousePage::CLxMousePage() : CLxPropertyPage(IDD_LX_MOUSE_PAGE) {}

CLxMousePage::~CLxMousePage()
{
    // OnDestroy has taken the image list away from the list view by now, so the page is its one
    // owner.
    if (m_images != nullptr)
        ImageList_Destroy(m_images);
}

// Bound by the first exchange, before the page's look takes the controls it finds unbound.
void CLxMousePage::DoDataExchange(CDataExchange* exchange)
{
    CLxPropertyPage::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_LX_MOUSE_VIEWS, m_views);
    DDX_Control(exchange, IDC_LX_MOUSE_COMMANDS, m_commands);
    DDX_Control(exchange, IDC_LX_MOUSE_DESCRIPTION, m_descriptionStatic);
    DDX_Text(exchange, IDC_LX_MOUSE_DESCRIPTION, m_description);
}

BOOL CLxMousePage::OnInitDialog()
{
    CLxPropertyPage::OnInitDialog();
    CStringList names;
    // Without a mouse manager the names stay empty, so the loop below, which uses the manager
    // untested, does not run.
    if (CLxMouseManager::Instance != nullptr)
        CLxMouseManager::Instance->GetViewNames(names);
    const int cx = ::GetSystemMetrics(SM_CXSMICON);
    m_images = ImageList_Create(cx, ::GetSystemMetrics(SM_CYSMICON), ILC_COLOR32 | ILC_MASK,
                                static_cast<int>(names.GetCount()), 1);
    CRect client;
    m_views.GetClientRect(client);
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    column.cx = client.Width() - 1;
    column.pszText = const_cast<LPWSTR>(L"");
    m_views.InsertColumn(0, &column);
    int widest = 0;
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
        const CString name = names.GetNext(pos);
        const int view = CLxMouseManager::Instance->GetViewIdByName(name);
        const UINT iconId = CLxMouseManager::Instance->GetViewIconId(view);
        int image = -1;
        if (HICON icon = iconId != 0 ? ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(iconId)) : nullptr) {
            image = ImageList_AddIcon(m_images, icon);
            ::DestroyIcon(icon);
        }
        int at = m_views.GetItemCount();
        // Keeps the views sorted, case-sensitively: a name goes before the first larger one, or at
        // the end. With "Chart" and "Text" listed, "Log" goes in at index 1.
        for (int i = 0; i < m_views.GetItemCount(); ++i) {
            if (::wcscmp(m_views.GetItemText(i, 0), name) > 0) {
                at = i;
                break;
            }
        }
        const int index = m_views.InsertItem(at, name, image);
        // The view's id is kept as item data, so OnViewChanged gets it back without a search by
        // name.
        m_views.SetItemData(index, static_cast<DWORD_PTR>(view));
        widest =
            std::max<int>(widest, static_cast<int>(m_views.SendMessage(
                                      LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(name)))));
    }
    // A list view with an image list keeps room for an image on every item, also one without an image: with the
    // column only 10 pixels wider than the widest name, that room would cut the names off. Only views with icons
    // get the image list.
    const BOOL hasImages = ImageList_GetImageCount(m_images) > 0;
    if (hasImages)
        m_views.SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_images));
    // A widest name of 120 pixels gives a column of 130, or of 146 when icons 16 pixels wide are
    // shown.
    m_views.SetColumnWidth(0, widest + (hasImages ? cx : 0) + 10);
    if (auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet()))
        sheet->FillCommandsList(&m_commands);
    if (m_views.GetItemCount() > 0) {
        // Selecting the item sends LVN_ITEMCHANGED, so OnViewChanged sets up the buttons, the
        // command and the description for the first view.
        m_views.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_views.EnsureVisible(0, FALSE);
    }
    return TRUE;
}

void CLxMousePage::OnDestroy()
{
    // A list view without LVS_SHAREIMAGELISTS destroys its image list along with itself; taking
    // the list away first leaves it to the destructor, which would otherwise free it a second
    // time.
    m_views.SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, 0);
    CLxPropertyPage::OnDestroy();
}

void CLxMousePage::EnableCommands(BOOL enable)
{
    m_commands.EnableWindow(enable);
    m_descriptionStatic.EnableWindow(enable);
    // Clearing the selection and the text keeps the disabled controls from showing the command of
    // the view selected before.
    if (!enable) {
        m_commands.SetCurSel(-1);
        m_description.Empty();
        UpdateData(FALSE);
    }
}

void CLxMousePage::ShowDescription(UINT command)
{
    m_description.Empty();
    auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet());
    CFrameWnd* frame = sheet != nullptr ? sheet->GetFrame() : nullptr;
    // Command 0, or a page without a sheet or frame, leaves the description empty; the exchange
    // below shows it either way.
    if (frame != nullptr && command != 0)
        frame->GetMessageString(command, m_description);
    UpdateData(FALSE);
}

void CLxMousePage::OnViewChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if (!(change->uChanged & LVIF_STATE))
        return;
    // An item that only loses the selection can leave none selected; m_selectedView then keeps the
    // last view.
    const int item = m_views.GetNextItem(-1, LVNI_SELECTED);
    if (item < 0)
        return;
    m_selectedView = static_cast<int>(m_views.GetItemData(item));
    const UINT command =
        CLxMouseManager::Instance != nullptr ? CLxMouseManager::Instance->GetViewCommand(m_selectedView) : 0;
    CheckDlgButton(IDC_LX_MOUSE_ASSOCIATE, command != 0);
    CheckDlgButton(IDC_LX_MOUSE_NO_EVENT, command == 0);
    EnableCommands(command != 0);
    if (command == 0)
        return;
    ShowDescription(command);
    // The item data are the command ids stored by FillCommandsList, so the match does not depend
    // on the texts shown.
    for (int i = 0; i < m_commands.GetCount(); ++i) {
        if (m_commands.GetItemData(i) == command) {
            m_commands.SetCurSel(i);
            m_commands.SetTopIndex(i);
            break;
        }
    }
}

void CLxMousePage::OnNoDoubleClick()
{
    // m_selectedView is -1 until a view has been selected, and there is nothing to unbind then.
    if (CLxMouseManager::Instance != nullptr && m_selectedView >= 0)
        CLxMouseManager::Instance->SetViewCommand(m_selectedView, 0);
    EnableCommands(FALSE);
}

void CLxMousePage::OnAssociate()
{
    EnableCommands(TRUE);
    if (m_selectedView < 0) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    // The view is bound to 0 until a command is picked in the list; OnSelchangeCommands then
    // stores the real id.
    if (CLxMouseManager::Instance != nullptr)
        CLxMouseManager::Instance->SetViewCommand(m_selectedView, 0);
}

void CLxMousePage::OnSelchangeCommands()
{
    // A binding needs both a view and a command; lacking either, the page beeps and leaves the
    // manager as it is.
    const int selected = m_commands.GetCurSel();
    if (m_selectedView < 0 || selected < 0) {
        ::MessageBeep(static_cast<UINT>(-1));
        return;
    }
    const UINT command = static_cast<UINT>(m_commands.GetItemData(selected));
    ShowDescription(command);
    if (CLxMouseManager::Instance != nullptr)
        CLxMouseManager::Instance->SetViewCommand(m_selectedView, command);
}
