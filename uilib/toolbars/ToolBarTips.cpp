// CLxToolBar tooltips and the framework's command update of its buttons.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolBar.h"

#include "framework/FrameWnd.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/LocalResource.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <algorithm>

namespace {

// Supplies tooltip texts for the bar's buttons and runs the command update that enables, checks
// and relabels them. UpdateToolTips registers a tool per non-separator item, and one without its
// own text source asks back through OnNeedToolTipText, which hit-tests the cursor and takes the
// text from OnToolHitTest. The update functions point one COldToolCmdUI at a button by index and
// id before each DoUpdate, and the handlers' answers come back as style or text changes on the
// bar.
constexpr UINT kToolTipKindToolbar = 2;
constexpr UINT kCheckBoxStyle = 0x00000002;

// Both 0 and (UINT)-1 mark a button without a command.
BOOL HasCommand(UINT id)
{
    return id != 0 && id != (UINT)-1;
}

// Ids the framework's update pass leaves alone: separators' 0, system commands and the reserved top range.
BOOL IsUpdatedCommand(UINT id)
{
    // At the edges, 0xF1EF is left alone and 0xF1F0 is updated; 0xFEFF is still updated and 0xFF00
    // is not. (UINT)-1 falls into the reserved top range.
    return id != 0 && !(id >= 0xF000 && id <= 0xF1EF) && id < 0xFF00;
}

// "&&" stays doubled, every single "&" goes.
CString RemoveMnemonics(const CString& text)
{
    // The pairs are parked under the placeholder first, because Remove would take both of their
    // characters. "Save && E&xit" becomes "Save && Exit".
    CString result = text;
    result.Replace(L"&&", CLxToolBar::AmpersandPlaceholder);
    result.Remove(L'&');
    result.Replace(CLxToolBar::AmpersandPlaceholder, L"&&");
    return result;
}

} // namespace

// Sets the state of one toolbar button for the framework's update handlers.
class COldToolCmdUI : public CCmdUI {
public:
    explicit COldToolCmdUI(CLxToolBar& bar) : m_bar(bar) { m_pOther = &bar; }

    void Enable(BOOL on) override
    {
        // Tells DoUpdate that a handler has decided, so it does not disable the button for lack of
        // a command handler.
        m_bEnableChanged = TRUE;
        const UINT style = m_bar.GetButtonStyle(static_cast<int>(m_nIndex));
        m_bar.SetButtonStyle(static_cast<int>(m_nIndex), on ? (style & ~kButtonDisabled) : (style | kButtonDisabled));
    }

    void SetCheck(int state) override
    {
        // Values above 2 count as plain checked.
        if (state > 2)
            state = 1;
        // Both state bits go first, so a button is not left checked and indeterminate at once.
        UINT style = m_bar.GetButtonStyle(static_cast<int>(m_nIndex)) & ~(kButtonChecked | kButtonIndeterminate);
        if (state == 1)
            style |= kButtonChecked;
        else if (state == 2)
            style |= kButtonIndeterminate;
        // The check box style is added for state 0 too; an unchecked button remains a check
        // button.
        m_bar.SetButtonStyle(static_cast<int>(m_nIndex), style | kCheckBoxStyle);
    }

    void SetRadio(BOOL on) override
    {
        SetCheck(on ? 1 : 0);
        CLxToolbarButton* button = m_bar.GetButton(static_cast<int>(m_nIndex));
        if (button != nullptr)
            button->SetRadio();
    }

    void SetText(LPCTSTR text) override
    {
        CLxToolbarButton* button = m_bar.GetButton(static_cast<int>(m_nIndex));
        // Bars with fixed button texts ignore the handlers' texts.
        if (m_bar.m_fixedButtonText || button == nullptr)
            return;
        // Only the part before a tab counts: "Undo\tCtrl+Z" is compared and stored as "Undo". A
        // null text clears the label.
        CString wanted = text != nullptr ? text : L"";
        const int tab = wanted.Find(L'\t');
        if (tab >= 0)
            wanted = wanted.Left(tab);
        CString current = button->m_strText;
        const int currentTab = current.Find(L'\t');
        if (currentTab >= 0)
            current = current.Left(currentTab);
        // Updates repeat often, so an unchanged label must not cost a new layout. The stored text
        // then also keeps its own part after the tab.
        if (wanted == current)
            return;
        button->m_strText = wanted;
        m_bar.AdjustLayout();
    }

private:
    CLxToolBar& m_bar;
};

// The tip is what follows the first newline of the command's string: "Open a file\nOpen" gives
// "Open". A missing string or one without a newline gives an empty tip.
CString CLxToolBar::LoadCommandTip(UINT id) const
{
    if (!HasCommand(id))
        return CString();
    CString full;
    {
        CLxLocalResource scope;
        if (!full.LoadString(id))
            return CString();
    }
    // The cut comes before the search, so the prompt counts towards the 256 characters.
    full = full.Left(256);
    const int newline = full.Find(L'\n');
    return newline < 0 ? CString() : full.Mid(newline + 1);
}

INT_PTR CLxToolBar::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    if (!ShowTooltips)
        return -1;
    // A hit reported by the base class goes before the bar's own buttons.
    const INT_PTR child = CLxBaseToolBar::OnToolHitTest(point, info);
    if (child != -1)
        return child;
    auto* self = const_cast<CLxToolBar*>(this);
    const int index = self->HitTest(point);
    CLxToolbarButton* button = GetButton(index);
    if (button == nullptr || button->IsDroppedDown())
        return -1;
    const UINT id = button->m_nID;
    // Without info the caller just learns the id; the check for an empty text is skipped as well.
    if (info != nullptr) {
        CString text;
        // The hook goes first, then the label of a button that has no command or a user image. A
        // user tool shows its label unchanged, and the rest take the command's string.
        if (!self->GetButtonToolTipText(button, text)) {
            if ((!HasCommand(id) || button->m_userImage) && !button->m_strText.IsEmpty())
                text = RemoveMnemonics(button->m_strText);
            else if (LxCustomizeDialogServices().IsUserToolCommand(id))
                text = button->m_strText;
            else
                text = RemoveMnemonics(LoadCommandTip(id));
        }
        if (text.IsEmpty())
            return -1;
        CString shortcut;
        if (HasCommand(id) && ShowShortcutKeys && GetButtonShortcutText(*button, shortcut) && !shortcut.IsEmpty())
            text += L" (" + shortcut + L")";
        CString description;
        self->GetCommandMessageString(id, description);
        SetToolTipText(info, m_toolTip, kToolTipKindToolbar, text, description);
        self->GetItemRect(index, &info->rect);
        info->uId = HasCommand(id) ? id : 0;
        info->hwnd = m_hWnd;
    }
    // -1 would read as "no tool here", so a button with that id reports 0.
    return id == (UINT)-1 ? 0 : static_cast<INT_PTR>(id);
}

void CLxToolBar::UpdateToolTips()
{
    if (m_toolTip == nullptr || m_toolTip->GetSafeHwnd() == nullptr)
        return;
    // Tool ids skip the separators, so ids 1..count would leave the last tools behind.
    const int last = std::max(m_toolTip->GetToolCount(), m_lastToolId);
    // For button, separator, button the ids are 1 and 3: the count is 2 but m_lastToolId is 3, and
    // the loop must reach 3.
    for (int id = 1; id <= last; ++id)
        m_toolTip->DelTool(this, id);
    m_toolCount = 0;
    m_lastToolId = 0;
    int index = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr; ++index) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (button->m_nStyle & kButtonSeparator)
            continue;
        // The button may register a tool for its own control. Otherwise the callback text makes
        // the tooltip control ask when it is about to show, so label and shortcut are current
        // then.
        if (!button->AddControlToolTip(this, index + 1, LoadCommandTip(button->m_nID))) {
            CRect rect = button->m_rect;
            m_toolTip->AddTool(this, LPSTR_TEXTCALLBACK, rect, index + 1);
        }
        ++m_toolCount;
        // Ids follow the position in the list, separators included, hence the separate count and
        // last id.
        m_lastToolId = index + 1;
    }
}

BOOL CLxToolBar::OnNeedToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    // Requests from other tooltip controls are reported as not handled.
    if (m_toolTip == nullptr || header == nullptr || header->hwndFrom != m_toolTip->GetSafeHwnd())
        return FALSE;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    TOOLINFO info = {};
    info.cbSize = sizeof(info);
    const INT_PTR hit = OnToolHitTest(cursor, &info);
    // The callback marker is not a real string and must be neither copied nor freed.
    if (hit < 0 || info.lpszText == nullptr || info.lpszText == LPSTR_TEXTCALLBACK)
        return FALSE;
    // The control reads the text after this returns: one string lives for the process.
    static CString shownTip;
    shownTip = info.lpszText;
    // The buffer filled in by OnToolHitTest belongs to this function; it is released once the
    // static string holds a copy.
    free(info.lpszText);
    auto* display = reinterpret_cast<NMTTDISPINFOW*>(header);
    display->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(shownTip));
    m_toolTip->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(g_globalUiData.regularFont.GetSafeHandle()), FALSE);
    if (result != nullptr)
        *result = 0;
    return TRUE;
}

LRESULT CLxToolBar::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // wParam is a set of tooltip kinds, and other kinds leave the bar alone. The control is
    // created first because UpdateToolTips returns at once without a window.
    if (wParam & kToolTipKindToolbar) {
        CreateToolTipCtrl(m_toolTip, this, kToolTipKindToolbar);
        UpdateToolTips();
    }
    return 0;
}

BOOL CLxToolBar::GetButtonToolTipText(CLxToolbarButton*, CString&)
{
    // The owner frame is not asked: no frame of the library has a toolbar tooltip hook, and each would answer FALSE.
    return FALSE;
}

// Leaves the text as it was when there is no command or no parent frame, so callers pass in an
// empty string.
void CLxToolBar::GetCommandMessageString(UINT id, CString& text)
{
    if (!HasCommand(id))
        return;
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr)
        return;
    CLxLocalResource scope;
    frame->GetMessageString(id, text);
}

void CLxToolBar::UpdateCommandUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    UpdateCommandUIAgainst(target, disableIfNoHandler);
}

void CLxToolBar::UpdateCommandUIAgainst(CCmdTarget* target, BOOL disableIfNoHandler)
{
    COldToolCmdUI state(*this);
    const int count = GetCount();
    state.m_nIndexMax = static_cast<UINT>(count);
    for (int index = 0; index < count; ++index) {
        const CLxToolbarButton* button = GetButton(index);
        // The count was taken before the handlers ran; if one of them removes buttons, the walk
        // ends here.
        if (button == nullptr)
            break;
        state.m_nIndex = static_cast<UINT>(index);
        state.m_nID = button->m_nID;
        if ((button->m_nStyle & kButtonSeparator) || !IsUpdatedCommand(button->m_nID))
            continue;
        // A user tool is not disabled merely because no handler answers for its command.
        const BOOL userTool = LxCustomizeDialogServices().IsUserToolCommand(button->m_nID);
        // The bar's switch decides for its buttons too: an outlook page keeps buttons without a handler enabled.
        state.DoUpdate(target, userTool ? FALSE : disableIfNoHandler && m_disableIfNoHandler);
    }
    // Child controls on the bar are no buttons and get their update here, under the same switch.
    UpdateDialogControls(target, disableIfNoHandler && m_disableIfNoHandler);
}

// Runs the update for a single button against the bar's command target, outside the full pass.
void CLxToolBar::UpdateButtonCommandUI(int index)
{
    CWnd* target = GetCommandTarget();
    const CLxToolbarButton* button = GetButton(index);
    if (target == nullptr || button == nullptr || !IsUpdatedCommand(button->m_nID) || button->m_nID > 0xFEFF)
        return;
    // As at idle, a bar whose switch is off keeps buttons without a handler enabled after a click.
    BOOL disable =
        target->IsFrameWnd() && m_disableIfNoHandler ? static_cast<CFrameWnd*>(target)->m_bAutoMenuEnable : FALSE;
    // Same exception for user tools as in the full pass.
    if (LxCustomizeDialogServices().IsUserToolCommand(button->m_nID))
        disable = FALSE;
    COldToolCmdUI state(*this);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    state.m_nIndex = static_cast<UINT>(index);
    state.m_nID = button->m_nID;
    state.DoUpdate(target, disable);
}
