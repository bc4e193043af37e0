// CLxEditListBase: the caption strip with its buttons and keys, and new, delete, move and rename of items.
#include "framework/Pch.h"
#include "framework/WndCreation.h"
#include "uilib/controls/EditListBox.h"

#include "uilib/controls/ControlHelpers.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/KeyHelper.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Runs a caption strip with small buttons above a child list window, and turns clicks and shortcut
// keys into changes of the list's items. Buttons, their keys and their command ids are tied
// together by the button's index, so a click found in OnCommand and a key found in HandleListKey
// both end in OnClickButton. The list is reached through GetListHwnd and through item calls such
// as AddItem, RemoveItem and EditItem. Label editing spans two calls: CreateNewItem sets
// newItemPending and starts the edit, and OnEndEditLabel reads and clears it. AdjustLayout places
// everything and runs again after a change of size, font or buttons.
IMPLEMENT_DYNAMIC(CLxEditListBase, CStatic)

BEGIN_MESSAGE_MAP(CLxEditListBase, CStatic)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_ENABLE()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_REGISTERED_MESSAGE(LXM_ONSETCONTROLVMMODE, OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(lxctl::kChangeVisualManager, OnChangeVisualManager)
END_MESSAGE_MAP()

namespace {

// Command ids of the standard buttons.
constexpr int kEditListNewCommand = -11;
constexpr int kEditListDeleteCommand = -12;
constexpr int kEditListUpCommand = -13;
constexpr int kEditListDownCommand = -14;

// One standard button: the mask bit that asks for it, its text, tooltip and image resources, its
// shortcut and the command it runs. The flags use the accelerator bits, such as FALT.
struct StandardEditListButton {
    DWORD bit;
    const wchar_t* text;
    UINT toolTipId;
    UINT pngId;
    UINT bitmapId;
    WORD key;
    BYTE flags;
    int command;
};

// The order matters: SetStandardButtons adds the buttons in this order and AdjustLayout places the
// first one at the right, so New stands rightmost when all four are asked for.
const StandardEditListButton kStandardEditListButtons[] = {
    {kEditListNew, L"New", 16017, 17053, 16929, VK_INSERT, 0, kEditListNewCommand},
    {kEditListDelete, L"Delete", 16020, 17054, 16930, VK_DELETE, 0, kEditListDeleteCommand},
    {kEditListUp, L"Up", 16021, 17055, 16931, VK_UP, FALT, kEditListUpCommand},
    {kEditListDown, L"Down", 16022, 17057, 16932, VK_DOWN, FALT, kEditListDownCommand},
};

// The accelerator flags of the modifier keys held now.
BYTE HeldKeyFlags()
{
    // The same bits as in an accelerator's flags, so HandleListKey can compare the result directly
    // with the stored high word.
    BYTE flags = 0;
    if (::GetAsyncKeyState(VK_CONTROL) & 0x8000)
        flags |= FCONTROL;
    if (::GetAsyncKeyState(VK_MENU) & 0x8000)
        flags |= FALT;
    if (::GetAsyncKeyState(VK_SHIFT) & 0x8000)
        flags |= FSHIFT;
    return flags;
}

} // namespace

CLxEditListBase::CLxEditListBase() = default;

CLxEditListBase::~CLxEditListBase()
{
    // The list owns its buttons, which AddButton allocates.
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;)
        delete buttons.GetNext(pos);
}

CLxButton* CLxEditListBase::GetButton(int index) const
{
    // A negative index or one past the end gives null.
    POSITION pos = index >= 0 ? buttons.FindIndex(index) : nullptr;
    return pos != nullptr ? buttons.GetAt(pos) : nullptr;
}

int CLxEditListBase::GetButtonID(int index) const
{
    int command = 0;
    // Returns 0 for a button added without a command; OnClickButton does nothing for that value.
    return buttonIds.Lookup(index, command) ? command : 0;
}

// Appends the standard buttons named in the mask to those already there. The control's window must
// exist, since the buttons are created as its children.
BOOL CLxEditListBase::SetStandardButtons(DWORD mask)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    const BOOL hiColor = lxctl::HiColorImagesAllowed();
    for (const StandardEditListButton& b : kStandardEditListButtons) {
        if (!(mask & b.bit))
            continue;
        CString toolTip;
        toolTip.LoadString(b.toolTipId);
        AddButton(hiColor ? b.pngId : b.bitmapId, toolTip, b.key, b.flags, b.command, b.text);
    }
    standardButtons |= mask;
    return TRUE;
}

BOOL CLxEditListBase::AddButton(UINT imageId, LPCTSTR toolTip, WORD key, BYTE keyFlags, int command, LPCTSTR text)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    auto* button = new CLxButton;
    // Control ids start at 2 and grow with the count. OnCommand finds a button by its window, not
    // by this id.
    const UINT id = static_cast<UINT>(buttons.GetCount()) + 2;
    if (!button->Create(text != nullptr ? text : L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this,
                        id)) {
        delete button;
        return FALSE;
    }
    button->borderStyle = 1;
    button->drawFocus = FALSE;
    button->doubleClickAsClick = FALSE;
    button->greyDisabled = greyButtons;
    // Buttons take the current mode when created; OnSetControlVMMode updates them on later
    // changes.
    button->visualManagerMode = visualManagerMode;
    button->SetTextVisible(FALSE, FALSE);
    button->ScaleImagesForDpi();
    button->SetImage(imageId);
    if (toolTip != nullptr && *toolTip != L'\0') {
        CString tip(toolTip);
        if (key != 0) {
            // FVIRTKEY is added only for the tooltip's key name, because the key is a virtual-key
            // code. The stored flags stay without it, as HeldKeyFlags never reports it.
            ACCEL accel = {static_cast<BYTE>(keyFlags | FVIRTKEY), key, 0};
            CString keys;
            CLxKeyHelper(&accel).Format(keys);
            tip += L" (" + keys + L")";
        }
        button->SetTooltip(tip);
    }
    const CSize size = button->SizeToContent(FALSE);
    // The first button sets the size that AdjustLayout gives to all of them.
    if (buttons.IsEmpty())
        buttonSize = size;
    const int index = static_cast<int>(buttons.GetCount());
    buttons.AddTail(button);
    // A button without a key still stores 0, so that positions in buttonKeys and buttons stay
    // equal. Otherwise the low word is the key and the high word its modifiers: Alt+Up is VK_UP
    // with FALT above it.
    buttonKeys.AddTail(key == 0 ? 0 : MAKELONG(key, keyFlags));
    if (command != 0)
        buttonIds.SetAt(index, command);
    AdjustLayout();
    return TRUE;
}

void CLxEditListBase::Init()
{
    ModifyStyle(0, SS_USERITEM);
    // Without a list window there is nothing to lay out yet.
    if (OnCreateList() != nullptr)
        AdjustLayout();
}

void CLxEditListBase::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // A window created by this class runs Init from WM_CREATE; a subclassed one here.
    if (!AfxIsCreatingWindow(this))
        Init();
}

int CLxEditListBase::OnCreate(LPCREATESTRUCT create)
{
    if (CStatic::OnCreate(create) == -1)
        return -1;
    Init();
    return 0;
}

// Tries the control's own font, then the parent's, then the stock GUI font, so the result does not
// depend on WM_SETFONT having been received.
HFONT CLxEditListBase::CurrentFont() const
{
    if (font.GetSafeHandle() != nullptr)
        return static_cast<HFONT>(font.GetSafeHandle());
    CWnd* parent = GetParent();
    HFONT parentFont = parent != nullptr ? reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT)) : nullptr;
    return parentFont != nullptr ? parentFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// Gives the top of the client area to the caption and the rest to the list, and passes the current
// font on to the list.
void CLxEditListBase::AdjustLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(client);
    captionRect = client;
    HFONT current = CurrentFont();
    HWND listWindow = GetListHwnd();
    if (listWindow != nullptr)
        ::SendMessageW(listWindow, WM_SETFONT, reinterpret_cast<WPARAM>(current), FALSE);
    TEXTMETRICW metrics = {};
    {
        CClientDC dc(this);
        metrics = FontTextMetrics(dc.GetSafeHdc(), current);
    }
    // The strip fits the taller of a button and the text with a third added: text 15 high gives
    // 20, so a button 22 high wins and the strip is 22.
    const int height = std::max<int>(buttonSize.cy, metrics.tmHeight * 4 / 3);
    captionRect.bottom = captionRect.top + height;
    // Buttons run from right to left, one pixel in from the edge. With a client width of 200 and
    // buttons 20 wide they start at 179, 159 and so on.
    int x = client.right - 1 - buttonSize.cx;
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        CLxButton* button = buttons.GetNext(pos);
        button->MoveWindow(x, client.top + 1, buttonSize.cx, height - 2);
        x -= buttonSize.cx;
    }
    if (listWindow != nullptr) {
        ::MoveWindow(listWindow, client.left, captionRect.bottom, client.Width(), client.bottom - captionRect.bottom,
                     TRUE);
        OnSizeList();
    }
}

void CLxEditListBase::OnSize(UINT type, int cx, int cy)
{
    CStatic::OnSize(type, cx, cy);
    AdjustLayout();
}

BOOL CLxEditListBase::OnEraseBkgnd(CDC*)
{
    // Skipping the erase avoids flicker: OnDrawCaption fills the whole strip and the list covers
    // the area below.
    return TRUE;
}

void CLxEditListBase::OnPaint()
{
    CPaintDC dc(this);
    OnDrawCaption(&dc);
}

LRESULT CLxEditListBase::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if (lParam & PRF_CLIENT)
        OnDrawCaption(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    return 0;
}

// Draws the strip for both WM_PAINT and WM_PRINTCLIENT. The second passes in a caller's device
// context, so the text colour and background mode are put back at the end.
void CLxEditListBase::OnDrawCaption(CDC* pDC)
{
    const GlobalUiData& g = g_globalUiData;
    COLORREF text = g.btnTextColor;
    if (visualManagerMode) {
        // The visual manager fills the strip and returns the text colour that suits it; a disabled
        // control replaces that colour with grey below.
        text = CLxVisualManager::GetInstance()->FillEditListCaption(pDC, this, captionRect);
    } else {
        pDC->FillRect(captionRect, const_cast<CBrush*>(&g.brBtnFace));
        pDC->Draw3dRect(captionRect, g.btnShadowColor, g.btnHighlightColor);
    }
    if (!IsWindowEnabled())
        text = g.grayTextColor;
    CString caption = captionText;
    if (useWindowText)
        GetWindowText(caption);
    CRect rect(captionRect);
    rect.DeflateRect(5, 0);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(text);
    ObjectSelector fontSelection(pDC->GetSafeHdc(), CurrentFont());
    pDC->DrawText(caption, rect, DT_SINGLELINE | DT_VCENTER);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}

BOOL CLxEditListBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND from = reinterpret_cast<HWND>(lParam);
    int index = 0;
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr; ++index) {
        CLxButton* button = buttons.GetNext(pos);
        if (from != nullptr && button->GetSafeHwnd() == from) {
            if (HIWORD(wParam) == BN_CLICKED) {
                ::SetFocus(GetListHwnd());
                // The focus has already moved to the list here, so a label edit started by the
                // click is not disturbed by a later focus change.
                OnClickButton(index);
            }
            // Other notifications from the buttons end here too and do not reach the base class.
            return TRUE;
        }
    }
    return CStatic::OnCommand(wParam, lParam);
}

void CLxEditListBase::CreateNewItem()
{
    const int index = AddItem(CString(), 0, -1);
    if (index < 0)
        return;
    // Must be set before the edit starts, because OnEndEditLabel uses it to tell a new item from a
    // renamed one.
    newItemPending = TRUE;
    EditItem(index);
}

// Moves the selected item one place by removing it and adding it again with the same text and
// data. Nothing happens without a selection, or at the end of the list the move points to.
void CLxEditListBase::MoveSelected(BOOL up)
{
    const int selected = GetSelItem();
    if (selected < 0 || (up && selected == 0) || (!up && selected == GetCount() - 1))
        return;
    HWND listWindow = GetListHwnd();
    ::SendMessageW(listWindow, WM_SETREDRAW, FALSE, 0);
    // Text and data have to be read before the removal, after which this index belongs to another
    // item.
    const CString text = GetItemText(selected);
    const DWORD_PTR data = GetItemData(selected);
    moving = FALSE;
    RemoveItem(selected);
    moving = TRUE;
    // The index applies to the list after the removal. Moving item 2 down adds it at 3: the old
    // item 3 has slid to 2, so the moved one lands just behind it.
    const int target = AddItem(text, data, up ? selected - 1 : selected + 1);
    SelectItem(target);
    ::SendMessageW(listWindow, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(listWindow, nullptr, TRUE);
    if (up)
        OnAfterMoveItemUp(target);
    else
        OnAfterMoveItemDown(target);
}

void CLxEditListBase::OnClickButton(int button)
{
    if (standardButtons == 0)
        return;
    const int selected = GetSelItem();
    switch (GetButtonID(button)) {
    case kEditListNewCommand: CreateNewItem(); break;
    case kEditListDeleteCommand:
        // OnBeforeRemoveItem can refuse the deletion.
        if (selected >= 0 && OnBeforeRemoveItem(selected))
            RemoveItem(selected);
        break;
    case kEditListUpCommand:
    case kEditListDownCommand: MoveSelected(GetButtonID(button) == kEditListUpCommand); break;
    default: break;
    }
}

// Looks for a button whose key and modifiers both match exactly and acts as if it were clicked;
// the first match wins. With the standard Up button, Alt+Up moves the item, while plain Up finds
// no match and goes on to OnKey.
void CLxEditListBase::HandleListKey(WORD key)
{
    const BYTE flags = HeldKeyFlags();
    int index = 0;
    for (POSITION pos = buttonKeys.GetHeadPosition(); pos != nullptr; ++index) {
        const DWORD word = buttonKeys.GetNext(pos);
        if (word != 0 && LOWORD(word) == key && HIWORD(word) == flags) {
            OnClickButton(index);
            return;
        }
    }
    OnKey(key, flags);
}

void CLxEditListBase::OnKey(WORD key, BYTE flags)
{
    const int selected = GetSelItem();
    if (flags != 0 || selected < 0)
        return;
    // Space or F2 without modifiers starts editing the selected label.
    if (::MapVirtualKeyW(key, MAPVK_VK_TO_CHAR) == L' ' || key == VK_F2)
        EditItem(selected);
}

// Finishes a label edit on the selected item, so the selection must still be on the item that was
// edited. Empty or null text removes an item that was just created but leaves an existing one with
// its old text.
void CLxEditListBase::OnEndEditLabel(LPCTSTR text)
{
    const int selected = GetSelItem();
    if (selected >= 0) {
        if (text == nullptr || *text == L'\0') {
            if (newItemPending)
                RemoveItem(selected);
        } else {
            SetItemText(selected, text);
            if (newItemPending)
                OnAfterAddItem(selected);
            else
                OnAfterRenameItem(selected);
        }
    }
    // Cleared on each path, so the next rename is not taken for a new item.
    newItemPending = FALSE;
}

void CLxEditListBase::EnableButtons(BOOL enable)
{
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;)
        buttons.GetNext(pos)->EnableWindow(enable);
}

// The frame does not keep the focus itself; the list is where keys are handled.
void CLxEditListBase::OnSetFocus(CWnd*)
{
    HWND listWindow = GetListHwnd();
    if (listWindow != nullptr)
        ::SetFocus(listWindow);
}

void CLxEditListBase::OnEnable(BOOL enable)
{
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        CLxButton* button = buttons.GetNext(pos);
        if (!enable || greyButtons)
            button->greyDisabled = TRUE;
        button->EnableWindow(enable);
    }
    HWND listWindow = GetListHwnd();
    if (listWindow != nullptr)
        ::EnableWindow(listWindow, enable);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

UINT CLxEditListBase::OnGetDlgCode()
{
    // Asks a dialog to leave keys such as Enter, Tab and the arrows to the control.
    return DLGC_WANTALLKEYS;
}

LRESULT CLxEditListBase::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The list may still hold this font's handle from the last layout, so AdjustLayout has to
    // follow and hand it the new one.
    font.DeleteObject();
    LOGFONT logFont = {};
    HFONT given = reinterpret_cast<HFONT>(wParam);
    // Makes a copy of its own, so the caller keeps ownership of the given font. With a null handle
    // no font is made and CurrentFont falls back to the parent's.
    if (given != nullptr && ::GetObjectW(given, sizeof(logFont), &logFont) != 0)
        font.CreateFontIndirect(&logFont);
    AdjustLayout();
    if (lParam != 0) {
        Invalidate();
        UpdateWindow();
    }
    return 0;
}

LRESULT CLxEditListBase::OnGetFont(WPARAM, LPARAM)
{
    // Reports only the control's own font, so the result is 0 while CurrentFont is using a
    // fallback.
    return reinterpret_cast<LRESULT>(font.GetSafeHandle());
}

// A text given here becomes the drawn caption; null switches OnDrawCaption to reading the window
// text instead.
LRESULT CLxEditListBase::OnSetText(WPARAM, LPARAM lParam)
{
    const auto* text = reinterpret_cast<LPCTSTR>(lParam);
    if (text != nullptr) {
        captionText = text;
        useWindowText = FALSE;
    } else {
        captionText.Empty();
        useWindowText = TRUE;
    }
    const LRESULT result = Default();
    // Redrawn only after the default handling, which stores the window text that OnDrawCaption may
    // read.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return result;
}

// Passes the drawing mode on to the list and to each button, then repaints, so the strip and its
// children change together.
LRESULT CLxEditListBase::OnSetControlVMMode(WPARAM wParam, LPARAM lParam)
{
    visualManagerMode = static_cast<BOOL>(wParam);
    HWND listWindow = GetListHwnd();
    if (listWindow != nullptr)
        ::SendMessageW(listWindow, LXM_ONSETCONTROLVMMODE, wParam, lParam);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        CLxButton* button = buttons.GetNext(pos);
        button->visualManagerMode = visualManagerMode;
        button->RedrawWindow();
    }
    RedrawWindow();
    return 0;
}

LRESULT CLxEditListBase::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Forwards only to children that have a permanent framework window object; other child
        // windows are skipped.
        if (CWnd::FromHandlePermanent(child) != nullptr)
            ::SendMessageW(child, CLxVisualManager::ChangeMessage(), wParam, lParam);
    }
    return 0;
}
