// CLxBaseToolBar and CLxToolBar: creation, the class-wide lists and switches, and the button list.
#include "framework/Pch.h"
#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarsLayer.h"

#include "framework/FrameWnd.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/controls/ControlMessages.h"
#include "uilib/controls/ToolTipCtrl.h"
#include "uilib/dialogs/DialogLinks.h"
#include "uilib/docking/DockBarRow.h"
#include "uilib/docking/DockingGlobals.h"
#include "uilib/docking/MiniFrameWnd.h"
#include "uilib/toolbars/CmdUsageCount.h"
#include "uilib/toolbars/CustomizeButton.h"
#include "uilib/toolbars/CustomizeMenuButton.h"
#include "uilib/toolbars/ToolbarButton.h"
#include "uilib/toolbars/ToolbarDragDrop.h"
#include "uilib/visual/VisualManager.h"

// Keeps the ordered list of button objects that a command bar window owns, plus the settings and
// image strips shared by every bar. CreateBar leads through CreateBarEx to OnCreate, which enters
// the bar in AllToolBars; OnDestroy takes it out again. SetButtons fills the list from command
// ids, normally through InsertButton, which refuses non-permitted commands and keeps the customise
// button last. RemoveButton keeps the stored indexes in step with the list. The original and reset
// lists hold separate copies, so deleting a live button never touches them.
IMPLEMENT_DYNCREATE(CLxBaseToolBar, CLxControlBar)
IMPLEMENT_DYNCREATE(CLxToolBar, CLxBaseToolBar)

const UINT LXTOOLBAR_RESETTOOLBAR = ::RegisterWindowMessage(L"LXTOOLBAR_RESETTOOLBAR");

// Holds the bars that have a window, entered in OnCreate and removed in OnDestroy. The list does
// not own them.
CObList CLxToolBar::AllToolBars(10);
CLxToolBarImages CLxToolBar::Images;
CLxToolBarImages CLxToolBar::ColdImages;
CLxToolBarImages CLxToolBar::MenuImages;
CLxToolBarImages CLxToolBar::DisabledImages;
CLxToolBarImages CLxToolBar::DisabledMenuImages;
CLxToolBarImages CLxToolBar::LargeImages;
CLxToolBarImages CLxToolBar::LargeColdImages;
CLxToolBarImages CLxToolBar::LargeDisabledImages;
CLxToolBarImages CLxToolBar::ScaledUserImages;
CLxToolBarImages* CLxToolBar::UserImages = nullptr;
// Maps a command id to its index in the shared strips. SetButtons writes it for unlocked bars
// only, because a locked bar's indexes refer to its own strips.
CMap<UINT, UINT, int, int> CLxToolBar::DefaultImages(10);
CSize CLxToolBar::ButtonSize(23, 22);
CSize CLxToolBar::ImageSize(16, 15);
CSize CLxToolBar::LargeButtonSize(23, 22);
CSize CLxToolBar::LargeImageSize(16, 15);
CSize CLxToolBar::MenuImageSize(-1, -1);
CSize CLxToolBar::MenuButtonSize(-1, -1);
double CLxToolBar::LargeIconScale = 2.0;
BOOL CLxToolBar::LargeIcons = FALSE;
BOOL CLxToolBar::ShowTooltips = TRUE;
BOOL CLxToolBar::ShowShortcutKeys = TRUE;
BOOL CLxToolBar::AutoColdImages = FALSE;
int CLxToolBar::ColdImagesGrayPercent = 0;
BOOL CLxToolBar::AutoDisabledImages = FALSE;
BOOL CLxToolBar::NoImageScaling = FALSE;
BOOL CLxToolBar::ResourceFromModule = TRUE;
// The value -1 means that no colour was set; GetHotTextColor then returns the global button text
// colour.
COLORREF CLxToolBar::HotTextColor = (COLORREF)-1;
BOOL CLxToolBar::CustomizeModeActive = FALSE;
BOOL CLxToolBar::AltDragActive = FALSE;
BOOL CLxToolBar::AltCustomization = FALSE;
CLxToolBar* CLxToolBar::SelectedToolBar = nullptr;
// While this list is empty, IsCommandRarelyUsed reports no command as rare.
CList<UINT, UINT> CLxToolBar::BasicCommands(10);
// InsertButton refuses these ids unless KeepNonPermittedButtons is set. Buttons already in a bar
// are not removed when an id is added here.
CList<UINT, UINT> CLxToolBar::NonPermittedCommands(10);
CList<UINT, UINT>& CLxToolBar::ForbiddenCommands = CLxToolBar::NonPermittedCommands;
BOOL CLxToolBar::KeepNonPermittedButtons = FALSE;
const CString CLxToolBar::RegistrySection(L"ZIVToolBars");
const CString CLxToolBar::AmpersandPlaceholder(L"\x01\x01");

BEGIN_MESSAGE_MAP(CLxToolBar, CLxBaseToolBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_WM_CONTEXTMENU()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_NCHITTEST()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_MESSAGE(TB_BUTTONCOUNT, OnButtonCount)
    ON_MESSAGE(TB_GETBUTTON, OnGetButton)
    ON_MESSAGE(TB_GETITEMRECT, OnGetItemRect)
    ON_MESSAGE(TB_GETBUTTONTEXTW, OnGetButtonText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnNeedToolTipText)
    ON_REGISTERED_MESSAGE(LXM_UPDATETOOLTIPS, OnUpdateToolTips)
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLAERO, OnSetControlAero)
    ON_REGISTERED_MESSAGE(LXTOOLBAR_RESETRPROMPT, OnPromptReset)
    ON_WM_SHOWWINDOW()
    ON_WM_CTLCOLOR()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

CSize CLxBaseToolBar::GetMinSize() const
{
    return IsHorizontal() ? CSize(40, 16) : CSize(16, 40);
}

void CLxBaseToolBar::OnAfterStretch(int)
{
    CRect client;
    GetClientRect(client);
    // Only a width that differs from the layout rectangle forces the immediate repaint.
    if (client.Width() != GetLayoutRect().Width())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CSize CLxBaseToolBar::CalcStretchSize(BOOL stretch, BOOL horizontal)
{
    if (!stretch)
        return CSize(0, 0);
    // The stretched direction gets 32767, the largest signed 16-bit value, so in effect no limit.
    // The other dimension is 0 and is not a usable thickness.
    return horizontal ? CSize(32767, 0) : CSize(0, 32767);
}

CLxToolBar::CLxToolBar() : m_impl(this)
{
    LxEnsureToolbarsLayer();
    m_topBorder = 1;
    m_bottomBorder = 1;
}

CLxToolBar::~CLxToolBar()
{
    // These two lists are separate copies that were never shown, so they are deleted without the
    // OnCancelMode call that RemoveAllButtons makes.
    DeleteButtonList(m_originalButtons);
    DeleteButtonList(m_originalResetButtons);
    RemoveAllButtons();
    // The window must go while the object is still a CLxToolBar. In a base destructor the message
    // map would be the base's, OnDestroy here would not run, and AllToolBars would keep a dangling
    // pointer.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// Goes through the virtual CreateBarEx, so a class that overrides that one method changes both
// ways of creating a bar.
BOOL CLxToolBar::CreateBar(CWnd* parent, DWORD style, UINT id)
{
    return CreateBarEx(parent, 0x0800, style, CRect(1, 1, 1, 1), id);
}

BOOL CLxToolBar::CreateBarEx(CWnd* parent, DWORD controlStyle, DWORD style, CRect borders, UINT id)
{
    style |= kBarGripper;
    // Left and top borders are raised to at least 1, while right and bottom stay as given: (0, 5,
    // 0, 5) becomes (1, 5, 0, 5).
    borders.left = std::max<LONG>(borders.left, 1);
    borders.top = std::max<LONG>(borders.top, 1);
    SetBordersFromRect(borders);
    // This mask and the 0xFFBF0000 used for the window style below are exact complements, so each
    // bit of style goes either to the bar style or to the window style, not to both. The fixed
    // bits and controlStyle are added to the window style afterwards.
    m_barStyle = style & 0x0040FFFF;
    // The alignment is taken from the 0xF000 bits; the default style carries 0x2000 there.
    SetCurrentAlignment(style & 0xF000);
    if (id == 0xE800)
        m_barStyle |= 0x8;
    const DWORD windowStyle = ((style & 0xFFBF0000) | 0x4C | controlStyle) & ~0x2u;
    const CString className = g_globalUiData.RegisterWindowClass(L"DIRUToolBar");
    if (!CreateControlBar(className, windowStyle, CRect(0, 0, 0, 0), parent, id, 0))
        return FALSE;
    return GetSafeHwnd() != nullptr;
}

int CLxToolBar::OnCreate(LPCREATESTRUCT create)
{
    // Returning -1 from WM_CREATE makes Windows destroy the new window, so nothing below may run
    // before the base has succeeded.
    if (CLxBaseToolBar::OnCreate(create) == -1)
        return -1;
    GlobalUiData& g = g_globalUiData;
    g.LoadSplitCursors();
    if (g.hcurSizeAll == nullptr)
        g.hcurSizeAll = ::LoadCursor(nullptr, IDC_SIZEALL);
    CFrameWnd* frame = LxTopLevelFrameOf(this);
    // The flag is global, not kept per bar: each bar created under a top-level frame sets it again
    // from that frame's layout style.
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        g.isRTL = (frame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    m_markerPen.CreatePen(PS_SOLID, 1, g.barTextColor);
    CreateToolTipCtrl(m_toolTip, this, 2);
    m_roundedRegion = CLxVisualManager::GetInstance()->IsToolbarRounded(this);
    ApplyWindowRegion();
    AllToolBars.AddTail(this);
    // The target object is made even when m_noDropTarget is set; only its registration with OLE is
    // left out. OnDestroy therefore releases it in both cases.
    m_dropTarget = new CLxToolbarDropTarget(this);
    if (!m_noDropTarget)
        m_dropTarget->Register(m_hWnd);
    return 0;
}

void CLxToolBar::OnDestroy()
{
    if (m_dropTarget != nullptr) {
        m_dropTarget->Revoke();
        // The target is reference counted, so the bar gives up its own reference instead of
        // deleting the object.
        m_dropTarget->Release();
        m_dropTarget = nullptr;
    }
    m_dragButton = nullptr;
    m_markerPen.DeleteObject();
    DeleteToolTipCtrl(m_toolTip);
    m_toolCount = 0;
    CLxBaseToolBar::OnDestroy();
    if (SelectedToolBar == this)
        SelectedToolBar = nullptr;
    // Quick-customise items never act on a bar that is gone.
    if (CLxCustomizeMenuButton::CurrentToolBar == this)
        CLxCustomizeMenuButton::CurrentToolBar = nullptr;
    // From here on, class-wide walks such as GetCommandButtons no longer meet this bar.
    POSITION pos = AllToolBars.Find(this);
    if (pos != nullptr)
        AllToolBars.RemoveAt(pos);
}

void CLxToolBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    // The validity flag can be ignored. When it is FALSE, Windows passes a single RECT, which lies
    // exactly where rgrc[0] does, so the same code serves both forms of the message.
    CRect rect(params->rgrc[0]);
    m_impl.CalcNcSize(rect);
    params->rgrc[0] = rect;
}

void CLxToolBar::OnNcPaint()
{
    // The whole non-client area is drawn, not only the message's update region: the pixels come out the same.
    m_impl.DrawNcArea();
}

void CLxToolBar::ResetAllImages()
{
    // A locked bar draws from its own strips, so the shared default images do not apply to it.
    if (m_locked)
        return;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos))->ResetImageToDefault();
    if (IsFloating())
        AdjustLayout();
}

void CLxToolBar::DeleteButtonList(CObList& list)
{
    // RemoveHead takes the pointer out before the delete, so the list never holds a dead button.
    // CObject's virtual destructor makes this right for derived button classes too.
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// Appends deep copies and does not clear the target first, so callers empty it themselves. The
// copies belong to the target list and are given no parent window here.
void CLxToolBar::CopyButtonList(const CObList& from, CObList& to)
{
    for (POSITION pos = from.GetHeadPosition(); pos != nullptr;) {
        const auto* source = static_cast<const CLxToolbarButton*>(from.GetNext(pos));
        // Creating through the runtime class keeps the derived type of each button. A class that
        // does not support dynamic creation yields null, and that button is skipped.
        auto* copy = static_cast<CLxToolbarButton*>(source->GetRuntimeClass()->CreateObject());
        if (copy == nullptr)
            continue;
        copy->CopyFrom(*source);
        to.AddTail(copy);
    }
}

BOOL CLxToolBar::SetButtons(const UINT* ids, int count, BOOL remapImages)
{
    // RemoveAllButtons below deletes the customise button and clears the member, so a copy is
    // taken first and put back at the end.
    CLxToolbarButton* customize = nullptr;
    if (m_customizeButton != nullptr) {
        customize = static_cast<CLxToolbarButton*>(m_customizeButton->GetRuntimeClass()->CreateObject());
        if (customize != nullptr)
            customize->CopyFrom(*m_customizeButton);
    }
    RemoveAllButtons();
    DeleteButtonList(m_originalButtons);
    // Without ids the bar gets count separators as placeholders. The customise copy is dropped, so
    // such a bar has no customise button afterwards.
    if (ids == nullptr) {
        for (int i = 0; i < count; ++i) {
            CLxToolbarButton* separator = new CLxToolbarButton;
            separator->SetStyle(kButtonSeparator);
            if (InsertButton(separator) < 0)
                delete separator;
        }
        delete customize;
        return TRUE;
    }
    // Images are numbered in step with the commands, and separators use none. With m_firstImage 5,
    // the ids 100, 0, 101 give image 5 to 100 and image 6 to 101.
    int image = m_firstImage;
    for (int i = 0; i < count; ++i) {
        const UINT id = ids[i];
        // Every id is recorded, separators and refused commands included, so this list mirrors the
        // input and not what the bar finally shows.
        m_originalButtons.AddTail(new CLxToolbarButton(id, -1, nullptr, FALSE, TRUE));
        if (id == 0) {
            CLxToolbarButton* separator = new CLxToolbarButton;
            separator->SetStyle(kButtonSeparator);
            if (InsertButton(separator) < 0)
                delete separator;
            continue;
        }
        if (remapImages) {
            CLxToolbarButton button(id, image, nullptr, FALSE, m_locked);
            // The shared map is updated only after the button was accepted, so a refused command
            // leaves no entry.
            if (InsertButtonCopy(button) >= 0 && !m_locked)
                DefaultImages.SetAt(id, image);
        } else {
            int known = -1;
            // Without remapping, the image comes from the map that earlier calls filled; an id
            // with no entry gets no button.
            if (DefaultImages.Lookup(id, known)) {
                CLxToolbarButton button(id, known, nullptr, FALSE, m_locked);
                InsertButtonCopy(button);
            }
        }
        // The counter advances for a refused command as well, since its picture still takes up a
        // place in the strip.
        ++image;
    }
    if (customize != nullptr) {
        // Added directly and not through InsertButton, so the permission check does not apply to
        // it. The member was null during the loop, which let each insertion go to the tail.
        m_buttons.AddTail(customize);
        customize->SetParentWindow(this);
        m_customizeButton = customize;
    }
    if (GetSafeHwnd() != nullptr) {
        OnAfterSetButtons();
        CWnd* target = GetDockSiteFrame() != nullptr ? static_cast<CWnd*>(GetDockSiteFrame()) : GetParent();
        // SendMessage returns only after the receiver has handled it. Buttons that a handler
        // replaces or adds are therefore already in m_buttons when the reset list is copied below.
        if (target != nullptr)
            target->SendMessage(LXTOOLBAR_RESETTOOLBAR, m_originalResId, 0);
        DeleteButtonList(m_originalResetButtons);
        CopyButtonList(m_buttons, m_originalResetButtons);
    }
    return TRUE;
}

int CLxToolBar::InsertButton(CLxToolbarButton* button, int index)
{
    if (button == nullptr)
        return -1;
    // A refused button is not deleted here. Each caller that created one has to free it when the
    // result is negative.
    if (!KeepNonPermittedButtons && NonPermittedCommands.Find(button->m_nID) != nullptr)
        return -1;
    const int count = GetCount();
    // Valid positions run from 0 to count; -1 means append.
    if (index != -1 && (index < 0 || index > count))
        return -1;
    if (index == -1 || index == count) {
        // The tail is the customise button, so an appended button goes just before it. With 5
        // items, the last being the customise button, the new one lands at index 4 and the
        // customise button moves to 5.
        if (m_customizeButton != nullptr && count > 0) {
            m_buttons.InsertBefore(m_buttons.GetTailPosition(), button);
            index = count - 1;
        } else {
            m_buttons.AddTail(button);
            index = count;
        }
    } else {
        m_buttons.InsertBefore(m_buttons.FindIndex(index), button);
    }
    // Set only once the button is in the list, so a refused button never points at this bar.
    button->SetParentWindow(this);
    return index;
}

int CLxToolBar::InsertButtonCopy(const CLxToolbarButton& button, int index)
{
    auto* copy = static_cast<CLxToolbarButton*>(button.GetRuntimeClass()->CreateObject());
    if (copy == nullptr)
        return -1;
    copy->CopyFrom(button);
    // InsertButton takes ownership only on success, so the copy is deleted here on failure. The
    // caller's button is never adopted.
    const int result = InsertButton(copy, index);
    if (result < 0)
        delete copy;
    return result;
}

int CLxToolBar::InsertSeparator(int index)
{
    // A separator is refused where it would be the first item.
    if (GetCount() == 0 || index == 0)
        return -1;
    CLxToolbarButton* separator = new CLxToolbarButton;
    separator->SetStyle(kButtonSeparator);
    const int result = InsertButton(separator, index);
    if (result < 0)
        delete separator;
    return result;
}

BOOL CLxToolBar::RemoveButton(int index)
{
    POSITION pos = index >= 0 ? m_buttons.FindIndex(index) : nullptr;
    // The customise button cannot be removed this way; EnableCustomizeButton does that and also
    // clears the member.
    if (pos == nullptr || (index == GetCount() - 1 && m_customizeButton != nullptr))
        return FALSE;
    auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetAt(pos));
    // The button leaves the list before it is cancelled and deleted, so code reached from
    // OnCancelMode no longer finds it by index.
    m_buttons.RemoveAt(pos);
    button->OnCancelMode();
    delete button;
    // Keeps a stored index on the same button after the removal. When index 2 goes, a stored 4
    // becomes 3, a stored 2 becomes -1 and a stored 1 stays.
    auto shift = [index](int& value) {
        if (value == index)
            value = -1;
        else if (value > index)
            --value;
    };
    shift(m_selectedIndex);
    shift(m_pressedIndex);
    // The highlight gets the same correction, but also goes through the virtual HighlightButton,
    // so a derived class learns of the change.
    if (m_highlightedIndex == index) {
        m_highlightedIndex = -1;
        HighlightButton(-1);
    } else if (m_highlightedIndex > index) {
        --m_highlightedIndex;
        HighlightButton(m_highlightedIndex);
    }
    RemoveNeighbourSeparators(index);
    RebuildAccessKeys();
    return TRUE;
}

void CLxToolBar::RemoveNeighbourSeparators(int index)
{
    // Leading separators go (a customise button at the head is skipped).
    POSITION pos = m_buttons.GetHeadPosition();
    if (pos != nullptr && m_buttons.GetAt(pos) == m_customizeButton)
        m_buttons.GetNext(pos);
    while (pos != nullptr) {
        POSITION at = pos;
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos));
        // The last item is kept even when it is a separator, so this loop cannot empty the bar.
        // Two separators before a button both go, while a lone separator stays.
        if (!(button->m_nStyle & kButtonSeparator) || pos == nullptr)
            break;
        m_buttons.RemoveAt(at);
        delete button;
    }
    // Two separators at the removed button's index and before it, in the list as it now stands: the second goes.
    CLxToolbarButton* before = GetButton(index - 1);
    // Removing index 2 from A, separator, B, separator, C leaves separators at 1 and 2; the one at
    // 2 goes, giving A, separator, C. The nested RemoveButton repeats this check, and the
    // recursion ends because every call takes one item out.
    CLxToolbarButton* at = GetButton(index);
    if (before != nullptr && at != nullptr && (before->m_nStyle & kButtonSeparator)
        && (at->m_nStyle & kButtonSeparator))
        RemoveButton(index);
}

void CLxToolBar::RemoveAllButtons()
{
    // The indexes are reset first, so nothing called from OnCancelMode sees an index into the
    // shrinking list.
    m_pressedIndex = -1;
    m_highlightedIndex = -1;
    m_selectedIndex = -1;
    while (!m_buttons.IsEmpty()) {
        auto* button = static_cast<CLxToolbarButton*>(m_buttons.RemoveHead());
        button->OnCancelMode();
        delete button;
    }
    // The customise button was deleted with the rest, so the pointer must not outlive the loop.
    // InsertButton relies on null here to append at the tail.
    m_customizeButton = nullptr;
}

void CLxToolBar::EnableCustomizeButton(BOOL enable, int commandId, LPCTSTR text, BOOL quickCustomize)
{
    // Null both when there is no customise button and when it is of another class.
    CCustomizeButton* chevron = DYNAMIC_DOWNCAST(CCustomizeButton, m_customizeButton);
    BOOL changed = FALSE;
    if (enable) {
        if (chevron != nullptr) {
            // An existing chevron only takes the new command and text. The item count stays the
            // same, so changed remains FALSE and no layout follows.
            chevron->SetCustomize(commandId, text);
        } else {
            CCustomizeButton button(commandId, text);
            if (InsertButtonCopy(button) < 0)
                return;
            // With no customise button set before, InsertButton appended the copy, so the tail is
            // the new chevron. The member is set only after the insertion, because InsertButton
            // would otherwise place the button before the tail.
            m_customizeButton = static_cast<CLxToolbarButton*>(m_buttons.GetTail());
            changed = TRUE;
        }
        m_quickCustomize = quickCustomize;
    } else if (m_customizeButton != nullptr) {
        // The chevron is always the last item.
        delete m_buttons.RemoveTail();
        m_customizeButton = nullptr;
        changed = TRUE;
    }
    // Before the window exists, changing the list is enough; there is nothing to lay out or
    // repaint yet.
    if (!changed || GetSafeHwnd() == nullptr)
        return;
    // The bar takes its own new size first; the mini frame or the dock row is then arranged around
    // it.
    AdjustLayout();
    CLxMiniFrameWnd* miniFrame = IsFloating() ? GetParentMiniFrame() : nullptr;
    if (miniFrame != nullptr) {
        // The mini frame's caption offers the customise menu while the bar has its chevron.
        miniFrame->SetCaptionButtons(m_customizeButton != nullptr ? kMiniFrameCloseButton | kMiniFrameMenuButton
                                                                  : kMiniFrameCloseButton);
        RecalcPlacement();
    } else if (GetParentDockBar() != nullptr) {
        // The other bars of the row make room for the new length, or take up what it left.
        UpdateLayoutRect();
        if (m_dockBarRow != nullptr)
            m_dockBarRow->ArrangeBars(this);
        if (CFrameWnd* owner = GetOwnerFrameWnd(this))
            owner->RecalcLayout();
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
}

void CLxToolBar::GetItemRect(int index, LPRECT rect) const
{
    const CLxToolbarButton* button = GetButton(index);
    if (button == nullptr)
        ::SetRectEmpty(rect);
    else
        *rect = button->m_rect;
}

void CLxToolBar::GetInvalidateItemRect(int index, LPRECT rect) const
{
    const CLxToolbarButton* button = GetButton(index);
    if (button == nullptr)
        ::SetRectEmpty(rect);
    else
        *rect = button->GetRect();
}

BOOL CLxToolBar::ReadCommandText(UINT id, CString& text)
{
    CString full;
    // A string such as "Opens a file\nOpen\nCtrl+O" yields "Open" here, whereas
    // LoadDefaultButtonText yields "Open\nCtrl+O".
    if (!full.LoadString(id))
        return FALSE;
    const int newline = full.Find(L'\n');
    if (newline < 0)
        return FALSE;
    text = full.Mid(newline + 1);
    const int end = text.Find(L'\n');
    if (end >= 0)
        text = text.Left(end);
    return TRUE;
}

BOOL CLxToolBar::LoadDefaultButtonText(CLxToolbarButton& button)
{
    // Ids 0 and -1 have no command string to look up. On every FALSE return the button keeps its
    // present text.
    if (button.m_nID == 0 || button.m_nID == (UINT)-1)
        return FALSE;
    // The whole part after the first newline, later newlines included.
    CString full;
    if (!full.LoadString(button.m_nID))
        return FALSE;
    // The cut comes before the search, so a newline after the first 256 characters counts as
    // missing.
    full = full.Left(256);
    const int newline = full.Find(L'\n');
    if (newline < 0 || newline + 1 == full.GetLength())
        return FALSE;
    button.m_strText = full.Mid(newline + 1);
    return TRUE;
}

void CLxToolBar::OnFontsChanged()
{
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr;)
        static_cast<CLxToolbarButton*>(m_buttons.GetNext(pos))->OnFontsChanged();
}

CWnd* CLxToolBar::GetCommandTarget() const
{
    CWnd* owner = GetOwner();
    // While m_commandsToFrame is set, an owner that is not a frame window is passed over for the
    // frame that owns the bar. When it is clear, any owner receives the commands itself.
    if (owner == nullptr || (m_commandsToFrame && !owner->IsFrameWnd()))
        return GetOwnerFrameWnd(const_cast<CLxToolBar*>(this));
    return owner;
}

BOOL CLxToolBar::GetButtonShortcutText(const CLxToolbarButton& button, CString& text) const
{
    return button.GetShortcutText(text);
}

void CLxToolBar::AdjustSizeImmediate()
{
    // A floating bar needs a full layout, while a docked one only recalculates its fixed size.
    if (IsFloating())
        AdjustLayout();
    else
        RecalcFixedSize(TRUE);
}

void CLxToolBar::SetEnabledAlignment(DWORD alignment)
{
    CLxBaseToolBar::SetEnabledAlignment(alignment);
    SetAbilityFlags(1);
}

void CLxToolBar::OnBeforeChangeParent(CWnd* newParent, BOOL delay)
{
    CLxBaseToolBar::OnBeforeChangeParent(newParent, delay);
    // Stored here so that IsFloating needs no look at the parent. A null parent counts as not
    // floating.
    m_floating = newParent != nullptr && newParent->IsKindOf(RUNTIME_CLASS(CLxMiniFrameWnd));
}

// To find every button of a command, call again with the last result plus 1 until -1 comes back.
int CLxToolBar::CommandToIndex(UINT id, int start) const
{
    int index = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr; ++index) {
        const auto* button = static_cast<const CLxToolbarButton*>(m_buttons.GetNext(pos));
        if (index >= start && button->m_nID == id)
            return index;
    }
    return -1;
}

int CLxToolBar::ButtonToIndex(const CLxToolbarButton* button) const
{
    int index = 0;
    for (POSITION pos = m_buttons.GetHeadPosition(); pos != nullptr; ++index) {
        if (m_buttons.GetNext(pos) == button)
            return index;
    }
    return -1;
}

CLxToolbarButton* CLxToolBar::GetButton(int index) const
{
    // FindIndex walks the list from its head, so indexed access in a loop costs quadratic time. An
    // index past the end gives a null position and thus a null button.
    POSITION pos = index >= 0 ? m_buttons.FindIndex(index) : nullptr;
    return pos != nullptr ? static_cast<CLxToolbarButton*>(m_buttons.GetAt(pos)) : nullptr;
}

UINT CLxToolBar::GetButtonStyle(int index) const
{
    const CLxToolbarButton* button = GetButton(index);
    return button != nullptr ? button->m_nStyle : 0;
}

CString CLxToolBar::GetButtonText(int index) const
{
    const CLxToolbarButton* button = GetButton(index);
    return button != nullptr ? button->m_strText : CString();
}

BOOL CLxToolBar::SetButtonText(int index, LPCTSTR text)
{
    CLxToolbarButton* button = GetButton(index);
    if (button == nullptr)
        return FALSE;
    // Null text becomes an empty label. Nothing is laid out or repainted here, so a visible change
    // in width is up to the caller.
    button->m_strText = text != nullptr ? text : L"";
    return TRUE;
}

BOOL CLxToolBar::SetButtonDisplay(int index, LPCTSTR text, BOOL showText, BOOL showImage)
{
    CLxToolbarButton* button = GetButton(index);
    if (button == nullptr)
        return FALSE;
    // With showText FALSE the text argument is ignored and the stored label stays, ready to be
    // shown later. Null text asks for the command's default, and the old label remains when there
    // is none.
    if (showText) {
        if (text != nullptr)
            button->m_strText = text;
        else
            LoadDefaultButtonText(*button);
    }
    button->m_showText = showText;
    button->m_showImage = showImage;
    return TRUE;
}

void CLxToolBar::EnableTextLabels(BOOL enable)
{
    // A bar in menu mode ignores the switch.
    if (m_menuMode)
        return;
    m_textLabels = enable;
    AdjustLayout();
}

COLORREF CLxToolBar::GetHotTextColor()
{
    return HotTextColor == (COLORREF)-1 ? g_globalUiData.btnTextColor : HotTextColor;
}

void CLxToolBar::SetLook2000(BOOL on)
{
    CLxVisualManager::GetInstance()->SetLook2000(on);
}

void CLxToolBar::SetBasicCommands(const CList<UINT, UINT>& commands)
{
    BasicCommands.RemoveAll();
    for (POSITION pos = commands.GetHeadPosition(); pos != nullptr;)
        BasicCommands.AddTail(commands.GetNext(pos));
}

void CLxToolBar::AddBasicCommand(UINT id)
{
    if (BasicCommands.Find(id) == nullptr)
        BasicCommands.AddTail(id);
}

BOOL CLxToolBar::IsReservedCommand(UINT id)
{
    const UINT placeholder = LxCustomizeDialogServices().UserToolsPlaceholder();
    // The ranges include both ends, but the open one starts above 0xFEFF: 0xFEFF is not reserved
    // and 0xFF00 is. A placeholder of 0 means there is none, so id 0 does not match it.
    return (id >= 0xE110 && id <= 0xE11F) || (id >= 0xF000 && id <= 0xF1EF) || id > 0xFEFF ||
           (id >= 0xE210 && id <= 0xE21F) || (placeholder != 0 && id == placeholder);
}

BOOL CLxToolBar::IsCommandRarelyUsed(UINT id)
{
    // In customisation mode no command counts as rare, whatever its usage count.
    if (CustomizeModeActive || id == 0 || id == (UINT)-1 || IsReservedCommand(id) || BasicCommands.IsEmpty())
        return FALSE;
    if (id == 17020 || id == 17021 || id == 17024 || BasicCommands.Find(id) != nullptr)
        return FALSE;
    return !CCmdUsageCount::Instance.IsFrequentlyUsedCmd(id);
}

// Returns pointers to live buttons that their bars still own, so they hold only until one of those
// bars changes its list. A command found several times appears once per button, in bar order.
int CLxToolBar::GetCommandButtons(UINT id, CObList& buttons)
{
    buttons.RemoveAll();
    // Id 0 is what SetButtons takes for a separator, so it names no command to search for.
    if (id == 0)
        return 0;
    for (POSITION pos = AllToolBars.GetHeadPosition(); pos != nullptr;) {
        auto* bar = static_cast<CLxToolBar*>(AllToolBars.GetNext(pos));
        if (bar->GetSafeHwnd() == nullptr || !::IsWindow(bar->GetSafeHwnd()))
            continue;
        for (POSITION b = bar->m_buttons.GetHeadPosition(); b != nullptr;) {
            CObject* button = bar->m_buttons.GetNext(b);
            if (static_cast<CLxToolbarButton*>(button)->m_nID == id)
                buttons.AddTail(button);
        }
    }
    return static_cast<int>(buttons.GetCount());
}

void CLxToolBar::AddCommandUsage(UINT id)
{
    CCmdUsageCount::Instance.AddCmd(id);
}
