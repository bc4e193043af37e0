// CLxCustomizePage: categories and their commands; commands leave the list by OLE drag onto toolbars.
#include "framework/Pch.h"
#include "uilib/customize/CustomizePage.h"

#include "framework/WaitCursor.h"
#include "uilib/customize/CustomizeResources.h"
#include "uilib/customize/ToolbarCustomize.h"
#include "uilib/foundation/CommandManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/toolbars/ButtonDataSource.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/toolbars/ToolbarDragDrop.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

namespace {

// The library's drag cursor for commands leaving the list.
constexpr UINT kDragCursorId = 16133;

} // namespace

// The list keeps a CLxToolbarButton pointer as the data of a row and draws through that button. A
// press on a row writes the button into an OLE data source and runs the drag from inside the
// handler, so OnLButtonDown returns after the drag has ended, with its effect in m_lastEffect.
BEGIN_MESSAGE_MAP(CButtonsTextList, CListBox)
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

void CButtonsTextList::PreSubclassWindow()
{
    TLxInternalScrollBarWrapperWnd<CListBox>::PreSubclassWindow();
    const CSize image = CLxToolBar::GetMenuImageSize();
    // A row must hold a menu image with 6 pixels to spare, or a line of text if that is taller: an
    // image 16 high with text 13 high gives max(22, 13) = 22.
    m_itemSize = CSize(image.cx + 6, std::max<int>(image.cy + 6, g_globalUiData.textHeight));
}

void CButtonsTextList::MeasureItem(LPMEASUREITEMSTRUCT measure)
{
    // Until PreSubclassWindow has run, m_itemSize is zero and the maximum leaves the proposed
    // height as it is.
    measure->itemHeight = std::max<UINT>(measure->itemHeight, static_cast<UINT>(m_itemSize.cy));
}

void CButtonsTextList::DrawItem(LPDRAWITEMSTRUCT draw)
{
    // An owner-drawn list sends the item -1 when it is empty but has to show focus; there is no
    // row to read then.
    if (draw->itemID == static_cast<UINT>(-1))
        return;
    auto* button = reinterpret_cast<CLxToolbarButton*>(draw->itemData);
    CDC* dc = CDC::FromHandle(draw->hDC);
    const CRect rect(draw->rcItem);
    // The background is painted before the null test, so that a row without a button still covers
    // what was there.
    CLxVisualManager::GetInstance()->FillButtonTextArea(dc, rect, FALSE);
    if (button == nullptr)
        return;
    // The row's text can differ from the button's own, since the page may add it under a text from
    // the sheet. The button draws m_strText, so it borrows the row's text for the call and gets
    // its own back afterwards.
    CString shown;
    GetText(static_cast<int>(draw->itemID), shown);
    const CString saved = button->m_strText;
    button->m_strText = shown;
    const BOOL selected = (draw->itemState & ODS_SELECTED) && (draw->itemState & ODS_FOCUS);
    button->DrawOnCustomizeList(dc, rect, selected);
    button->m_strText = saved;
}

BOOL CButtonsTextList::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(client);
    CLxVisualManager::GetInstance()->FillButtonTextArea(dc, client, FALSE);
    // TRUE tells Windows that the background is done. The fill is the same one DrawItem uses, so
    // the space below the last row matches the rows.
    return TRUE;
}

void CButtonsTextList::OnNcPaint()
{
    // The standard non-client painting comes first, because the styled border is drawn over its
    // result.
    Default();
    const BOOL border = (GetExStyle() & WS_EX_CLIENTEDGE) || (GetStyle() & WS_BORDER);
    if (border && g_globalUiData.styledBuiltInDialogs)
        CLxVisualManager::GetInstance()->DrawControlBorderOfWindow(this);
}

BOOL CButtonsTextList::IsInternalScrollBarEnabled()
{
    return (g_globalUiData.vistaControlsMask & 0x08) && g_globalUiData.styledBuiltInDialogs;
}

void CButtonsTextList::OnLButtonDown(UINT flags, CPoint point)
{
    CListBox::OnLButtonDown(flags, point);
    m_lastEffect = DROPEFFECT_NONE;
    const int index = GetCurSel();
    CRect item;
    // A selection alone does not show that the press hit a row: in the blank space below the last
    // one the point lies outside the selected item, and no drag may start.
    if (index < 0 || GetItemRect(index, item) == LB_ERR || !item.PtInRect(point))
        return;
    auto* button = reinterpret_cast<CLxToolbarButton*>(GetItemData(index));
    if (button == nullptr)
        return;
    // The list box captured the mouse on the press: end that before the drag takes it over.
    SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    auto* source = new CLxButtonDataSource;
    // The flag is raised just while the button writes itself, so that the written data can tell a
    // drag from this list; the button in the list keeps it cleared.
    button->m_draggedFromList = TRUE;
    const BOOL written = button->WriteToDataSource(*source);
    button->m_draggedFromList = FALSE;
    if (written) {
        // The drag gets the row's rectangle in screen coordinates, as the pointer may leave this
        // window.
        ClientToScreen(item);
        {
            // The library's drag cursor shows already while the drag waits for the pointer to leave the item.
            CLxLocalResource scope;
            if (HCURSOR cursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kDragCursorId)))
                ::SetCursor(cursor);
        }
        CLxToolBar::DropSource.Run(GetSafeHwnd(), source->GetDataObject(), DROPEFFECT_COPY | DROPEFFECT_MOVE, item,
                                   m_lastEffect);
    }
    // The data source is reference counted: this gives up the creator's reference and leaves any
    // that OLE still holds.
    source->Release();
}

IMPLEMENT_DYNAMIC(CLxCustomizePage, CLxPropertyPage)

BEGIN_MESSAGE_MAP(CLxCustomizePage, CLxPropertyPage)
    ON_LBN_SELCHANGE(IDC_LX_CATEGORIES, OnSelchangeCategories)
    ON_LBN_SELCHANGE(IDC_LX_COMMANDS, OnSelchangeCommands)
END_MESSAGE_MAP()

CLxCustomizePage::CLxCustomizePage() : CLxPropertyPage(IDD_LX_COMMANDS_PAGE) {}

CLxCustomizePage::~CLxCustomizePage() = default;

BOOL CLxCustomizePage::OnInitDialog()
{
    CLxPropertyPage::OnInitDialog();
    m_categories.SubclassDlgItem(IDC_LX_CATEGORIES, this);
    m_commands.SubclassDlgItem(IDC_LX_COMMANDS, this);
    // Under a sheet of another class the categories stay empty. SetCurSel then selects nothing and
    // OnSelchangeCategories returns early.
    if (auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet()))
        sheet->FillCategoriesListBox(m_categories, TRUE);
    m_categories.SetCurSel(0);
    // SetCurSel sends no LBN_SELCHANGE, so the handler is called directly to fill the commands for
    // the first category.
    OnSelchangeCategories();
    return TRUE;
}

// Rebuilds the commands list from the button list stored as the selected category's item data. The
// rows hold plain pointers to those buttons, and ResetContent drops the pointers without deleting
// anything, so the buttons must outlive the rows.
void CLxCustomizePage::OnSelchangeCategories()
{
    const int selected = m_categories.GetCurSel();
    if (selected < 0)
        return;
    auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet());
    CWaitCursor wait;
    m_commands.SetRedraw(FALSE);
    m_commands.ResetContent();
    CString category;
    m_categories.GetText(selected, category);
    const BOOL allMode = category == m_allCategory;
    // Cleared up front, because a category without commands selects no row that would replace the
    // old description.
    SetDescription(nullptr);
    const auto* buttons = static_cast<const CObList*>(m_categories.GetItemDataPtr(selected));
    CLxCommandManager* commands = GetCommandManager();
    for (POSITION pos = buttons != nullptr ? buttons->GetHeadPosition() : nullptr; pos != nullptr;) {
        auto* button = static_cast<CLxToolbarButton*>(buttons->GetNext(pos));
        // A button whose command has no image in the command manager is marked as having a user
        // image; the id -1 is left out of the lookup.
        button->m_userImage = button->m_nID != static_cast<UINT>(-1) && commands != nullptr &&
                              commands->GetCmdImage(button->m_nID, FALSE) < 0;
        const CString text = sheet != nullptr ? sheet->GetListText(*button, *buttons, allMode) : button->m_strText;
        int index = -1;
        if (allMode) {
            // Sorted by code units; an equal text goes after the ones already there.
            const int count = m_commands.GetCount();
            // Looks for the first row with a greater text. With "Copy" and "Paste" present, "Cut"
            // stops at "Paste" and goes in at index 1; when no row is greater, index stays -1 and
            // the text is added below.
            for (int i = 0; i < count && index < 0; ++i) {
                CString other;
                m_commands.GetText(i, other);
                if (::wcscmp(other, text) > 0)
                    index = m_commands.InsertString(i, text);
            }
        }
        if (index < 0)
            index = m_commands.AddString(text);
        m_commands.SetItemDataPtr(index, button);
    }
    if (m_commands.GetCount() > 0) {
        m_commands.SetCurSel(0);
        OnSelchangeCommands();
    }
    // Nothing was drawn while redraw was off, so the whole list is invalidated once it is on
    // again.
    m_commands.SetRedraw(TRUE);
    m_commands.Invalidate();
}

void CLxCustomizePage::OnSelchangeCommands()
{
    const int selected = m_commands.GetCurSel();
    SetDescription(selected >= 0 ? static_cast<const CLxToolbarButton*>(m_commands.GetItemDataPtr(selected)) : nullptr);
}

// A button with a command id is described by the frame's message string for that id, and one with
// id 0 by its own text. Without a sheet or frame to ask, the description of a command stays empty.
void CLxCustomizePage::SetDescription(const CLxToolbarButton* button)
{
    m_description.Empty();
    if (button != nullptr && button->m_nID != 0) {
        auto* sheet = DYNAMIC_DOWNCAST(CLxToolbarCustomize, GetSheet());
        CFrameWnd* frame = sheet != nullptr ? sheet->GetFrame() : nullptr;
        if (frame != nullptr)
            frame->GetMessageString(button->m_nID, m_description);
    } else if (button != nullptr) {
        m_description = button->m_strText;
    }
    SetDlgItemText(IDC_LX_DESCRIPTION, m_description);
}
