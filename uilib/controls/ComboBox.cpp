/*
 * Draws a combo box in the library's look while the native control keeps the items, selection and
 * text. The child edit and the drop list are subclassed once a feature needs them, and the list
 * hands item drawing and measuring back to the combo. Painting runs from OnPaint through OnDraw to
 * background, text and frame; text the class doesn't draw itself is printed through WM_PRINTCLIENT
 * while printingSelf is set. Image and indent records in itemData run parallel to the native
 * items, so the messages that add or remove strings shift the records as well.
 */
#include "uilib/controls/ComboBox.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GdiSelectors.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/LxWnd.h"
#include "uilib/foundation/MemDC.h"
#include "uilib/visual/VisualManager.h"
#include "uilib/controls/ControlHelpers.h"
#include "uilib/controls/ControlServices.h"

#include <algorithm>

#include <commctrl.h>

namespace {

constexpr UINT kRepaintParentMessage = WM_USER + 1001;
using lxctl::kRedrawAll;
using lxctl::kChangeVisualManager;

using lxctl::Look;

// The low two style bits are a number, not flags: CBS_SIMPLE is 1, CBS_DROPDOWN 2 and
// CBS_DROPDOWNLIST 3. Hence the masked comparison; testing the CBS_SIMPLE bit alone would also
// match 3.
BOOL IsDropKind(DWORD style)
{
    return (style & 0x3) != CBS_SIMPLE;
}

BOOL ButtonOnLeft(const CWnd& wnd)
{
    return (wnd.GetExStyle() & (WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR)) != 0;
}

} // namespace

IMPLEMENT_DYNAMIC(CLxDropDownListBox, CListBox)

BEGIN_MESSAGE_MAP(CLxDropDownListBox, CListBox)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClientMsg)
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

void CLxDropDownListBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    if (comboBox != nullptr && comboBox->GetSafeHwnd() != nullptr) {
        // Relabelled as a combo box item, so that one DrawItem serves both the list rows and the
        // selection field.
        drawItem->CtlType = ODT_COMBOBOX;
        comboBox->DrawItem(drawItem);
    }
}

void CLxDropDownListBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem)
{
    if (comboBox != nullptr && comboBox->GetSafeHwnd() != nullptr) {
        measureItem->CtlType = ODT_COMBOBOX;
        comboBox->MeasureItem(measureItem);
    }
}

// Only an owner-drawn list is erased here. The index -1 asks for the list background rather than a
// particular item.
BOOL CLxDropDownListBox::OnEraseBkgnd(CDC* dc)
{
    if (comboBox == nullptr || !(comboBox->GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)))
        return static_cast<BOOL>(Default());
    CRect client;
    GetClientRect(client);
    if (comboBox->visualManagerMode || comboBox->onGlass)
        Look()->FillComboListItem(dc, this, -1, client, FALSE, FALSE);
    else
        dc->FillRect(client, &g_globalUiData.brWindow);
    return TRUE;
}

LRESULT CLxDropDownListBox::OnPrintClientMsg(WPARAM wParam, LPARAM lParam)
{
    // Covers an empty list that is printed with its background; once there are items, the native
    // printing does the work.
    if ((lParam & PRF_ERASEBKGND) && GetCount() == 0 && comboBox != nullptr && comboBox->visualManagerMode) {
        CRect client;
        GetClientRect(client);
        Look()->FillComboListItem(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), this, -1, client, FALSE, FALSE);
        return 0;
    }
    return Default();
}

void CLxDropDownListBox::OnNcPaint()
{
    // The native frame is drawn first and the styled border goes over it.
    Default();
    const BOOL border = (GetExStyle() & WS_EX_CLIENTEDGE) || (GetStyle() & WS_BORDER);
    if (!border || comboBox == nullptr || !(comboBox->visualManagerMode || comboBox->onGlass))
        return;
    CWindowDC dc(this);
    CRect rect;
    GetWindowRect(rect);
    // A window DC has its origin at the window's top left corner, so the screen rectangle is
    // shifted to start at 0,0.
    rect.OffsetRect(-rect.TopLeft());
    // For the drop kinds everything but the outermost pixel is clipped away, so the border drawing
    // cannot touch the rows.
    if (IsDropKind(comboBox->GetStyle())) {
        CRect inside = rect;
        inside.DeflateRect(1, 1);
        dc.ExcludeClipRect(inside);
    }
    Look()->DrawControlBorder(&dc, rect, this, comboBox->onGlass);
}

IMPLEMENT_DYNAMIC(CLxComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CLxComboBox, CLxLookModeWnd<CComboBox>)
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_CANCELMODE()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_KILLFOCUS, OnKillFocusMsg)
    ON_MESSAGE(WM_CREATE, OnCreateMsg)
    ON_MESSAGE(WM_SETFOCUS, OnSetFocusMsg)
    ON_WM_ERASEBKGND()
    ON_CONTROL_REFLECT_EX(CBN_EDITUPDATE, OnEditUpdate)
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelChange)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseUp)
    ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, OnDropDown)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClientMsg)
    ON_MESSAGE(kRepaintParentMessage, OnRepaintParent)
    ON_REGISTERED_MESSAGE(kChangeVisualManager, OnChangeVisualManager)
    ON_MESSAGE(WM_SETFONT, OnSetFontMsg)
    // A sorted list puts an added string anywhere: its record slot goes in at the same place.
    ON_MESSAGE(CB_ADDSTRING, OnInsertString)
    ON_MESSAGE(CB_INSERTSTRING, OnInsertString)
    ON_MESSAGE(CB_DELETESTRING, OnDeleteString)
    ON_MESSAGE(CB_RESETCONTENT, OnResetContent)
END_MESSAGE_MAP()

CLxComboBox::CLxComboBox() = default;

CLxComboBox::~CLxComboBox()
{
    // The array holds owning raw pointers. Slots without a record are null, which delete accepts.
    for (INT_PTR i = 0; i < itemData.GetSize(); ++i)
        delete itemData[i];
    itemData.RemoveAll();
}

BOOL CLxComboBox::IsDrawnByVisualManager() const
{
    return (g_globalUiData.vistaControlsMask & 0x80) && visualManagerMode;
}

BOOL CLxComboBox::IsOnToolBar() const
{
    return GetSafeHwnd() != nullptr && LxToolbarControlServices().IsToolBarWindow(GetParent());
}

int CLxComboBox::GetItemHeight() const
{
    return IsOnToolBar() ? itemHeight - g_globalUtils.ScaleByDPI(1) : itemHeight;
}

// Takes the height from the font, then raises it to fit the images. A custom font 14 pixels high
// gives 14 + 2 = 16, one of 15 gives 15 + 5 = 20; with images 16 high and a margin of 3 the result
// is at least 22.
void CLxComboBox::RecalcItemHeight()
{
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    if (font == nullptr || font == static_cast<HFONT>(g_globalUiData.regularFont.GetSafeHandle())) {
        itemHeight = g_globalUiData.textHeight;
    } else {
        CClientDC dc(this);
        const TEXTMETRICW metrics = FontTextMetrics(dc.GetSafeHdc(), font);
        itemHeight = metrics.tmHeight + (metrics.tmHeight <= 14 ? 2 : 5);
    }
    if (imageSize.cy > 0)
        itemHeight = std::max(itemHeight, static_cast<int>(imageSize.cy) + 2 * imageMargin);
}

// Asks through WM_MEASUREITEM, so a handler may enlarge the rows but not shrink them below
// GetItemHeight. Works for the fixed owner-drawn style, where one height holds for the whole list.
void CLxComboBox::UpdateItemHeight()
{
    if (!(GetStyle() & CBS_OWNERDRAWFIXED))
        return;
    MEASUREITEMSTRUCT measure = {ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID())};
    SendMessage(WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    const int height = std::max(static_cast<int>(measure.itemHeight), GetItemHeight());
    if (dropList.GetSafeHwnd() != nullptr)
        dropList.SendMessage(LB_SETITEMHEIGHT, 0, height);
    // On a toolbar the selection field keeps its height.
    if (!IsOnToolBar())
        SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height);
}

// Attaches the edit once, and only when some feature needs it. Callers may therefore repeat the
// call after any setting changes: it does nothing when the edit is already attached or there is no
// window yet.
void CLxComboBox::SubclassEditPart()
{
    if (GetSafeHwnd() == nullptr || edit.GetSafeHwnd() != nullptr)
        return;
    if (!visualManagerMode && !onGlass && promptText.IsEmpty() && overlayText.IsEmpty() && !autoCompletion)
        return;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[256] = {};
        ::GetClassNameW(child, name, 255);
        // A child that already has a permanent CWnd is passed over, since MFC lets a window handle
        // belong to just one such object.
        if (CWnd::FromHandlePermanent(child) != nullptr || ::lstrcmpiW(name, L"Edit") != 0)
            continue;
        edit.SubclassWindow(child);
        edit.visualManagerMode = visualManagerMode;
        edit.onGlass = onGlass;
        if (autoCompletion && (GetStyle() & 0x3) == CBS_DROPDOWN)
            edit.completionComboBox = this;
        return;
    }
}

// The item height is refreshed before the tests, so it is current even when the list isn't
// subclassed. A second call with the list attached stops after that.
void CLxComboBox::SubclassDropList()
{
    RecalcItemHeight();
    if (GetSafeHwnd() == nullptr || !IsDrawnByVisualManager() || dropList.GetSafeHwnd() != nullptr)
        return;
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    if (!g_globalUiData.GetComboBoxInfo(m_hWnd, &info) || info.hwndList == nullptr)
        return;
    // The back pointer is set before subclassing, so messages arriving from then on already find
    // their combo box.
    dropList.comboBox = this;
    dropList.SubclassWindow(info.hwndList);
    // Has to follow the subclassing, because the height is passed to the list through dropList.
    UpdateItemHeight();
    // Posted rather than sent, so the parent repaints after the current message, such as
    // WM_CREATE, has finished.
    if ((GetStyle() & 0x3) == CBS_SIMPLE)
        PostMessage(kRepaintParentMessage, 0);
}

// Reached from PreSubclassWindow and again from WM_CREATE. For a window created through MFC the
// first call comes before the child edit and list exist, and the second attaches them; for an
// existing window that is subclassed the first call is enough. The prompt can be set only after
// the edit is attached.
void CLxComboBox::AfterAttach()
{
    SubclassEditPart();
    if (edit.GetSafeHwnd() != nullptr && !promptText.IsEmpty())
        edit.SetPrompt(promptText, promptColor, FALSE);
    SubclassDropList();
    if (ButtonOnLeft(*this))
        PostMessage(kRepaintParentMessage, 1);
}

void CLxComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    AfterAttach();
}

LRESULT CLxComboBox::OnCreateMsg(WPARAM, LPARAM)
{
    // The native handler creates the child windows, so attaching must wait until it has succeeded.
    const LRESULT result = Default();
    if (result != -1)
        AfterAttach();
    return result;
}

void CLxComboBox::EnableAutoCompletion(BOOL enable)
{
    autoCompletion = enable;
    SubclassEditPart();
    // An edit attached earlier for another reason doesn't get the link from SubclassEditPart, so
    // it is set here. Switching completion off clears the link but leaves the edit subclassed.
    // Only CBS_DROPDOWN takes part.
    if (edit.GetSafeHwnd() != nullptr)
        edit.completionComboBox = enable && (GetStyle() & 0x3) == CBS_DROPDOWN ? this : nullptr;
}

void CLxComboBox::RedrawAll()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
}

void CLxComboBox::SetPrompt(LPCTSTR text, COLORREF color, BOOL redraw)
{
    promptText = text != nullptr ? text : L"";
    promptColor = color;
    SubclassEditPart();
    // While there is text the edit gets an empty prompt; the real one stays in promptText, and
    // SyncEditPrompt hands it over at a later paint once the text is gone.
    if (edit.GetSafeHwnd() != nullptr)
        edit.SetPrompt(HasText() ? L"" : promptText.GetString(), color, redraw);
    if (redraw)
        RedrawAll();
}

void CLxComboBox::SetOverlayText(LPCTSTR text, COLORREF color, BOOL redraw)
{
    const CString oldText = overlayText;
    const COLORREF oldColor = overlayColor;
    overlayText = text != nullptr ? text : L"";
    overlayColor = color;
    SubclassEditPart();
    if (edit.GetSafeHwnd() != nullptr)
        edit.SetOverlayText(overlayText, color, redraw);
    // The old values are compared so that setting the same overlay again causes no repaint of the
    // combo.
    if (redraw && GetSafeHwnd() != nullptr && (oldText != overlayText || oldColor != color))
        RedrawWindow(nullptr, nullptr, kRedrawAll);
}

// Keeps just the handle, which the destructor doesn't destroy, so the caller must keep the list
// alive while it is in use. The size comes from image 0; a null or empty list leaves 0 by 0, and
// DrawItem then reserves no image space.
void CLxComboBox::SetImageList(HIMAGELIST list, int margin)
{
    imageList = list;
    imageMargin = margin;
    imageSize = CSize(0, 0);
    IMAGEINFO info = {};
    if (list != nullptr && ::ImageList_GetImageInfo(list, 0, &info))
        imageSize = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    if (GetSafeHwnd() != nullptr) {
        RecalcItemHeight();
        UpdateItemHeight();
    }
}

// Records are created lazily. With create set, the array grows just as far as the index needs,
// provided the item exists: for ten items and an empty array, index 4 gives five slots, of which
// only the last gets a record. The array can thus be shorter than the list and contain null slots.
// Without create, a missing record yields null.
CLxComboBoxItemData* CLxComboBox::Record(int index, BOOL create)
{
    if (index < 0 || (!create && index >= itemData.GetSize()))
        return nullptr;
    if (create && index >= itemData.GetSize()) {
        if (GetSafeHwnd() == nullptr || index >= GetCount())
            return nullptr;
        itemData.SetSize(index + 1);
    }
    if (itemData[index] == nullptr && create)
        itemData[index] = new CLxComboBoxItemData;
    return itemData[index];
}

void CLxComboBox::SetItemImage(int index, int image)
{
    if (CLxComboBoxItemData* record = Record(index, TRUE))
        record->image = image;
}

void CLxComboBox::SetItemIndent(int index, int indent)
{
    if (CLxComboBoxItemData* record = Record(index, TRUE))
        record->indent = indent;
}

// Items without a record report image -1, meaning no image, and likewise indent 0.
int CLxComboBox::GetItemImage(int index) const
{
    if (index < 0 || index >= itemData.GetSize() || itemData[index] == nullptr)
        return -1;
    return itemData[index]->image;
}

int CLxComboBox::GetItemIndent(int index) const
{
    if (index < 0 || index >= itemData.GetSize() || itemData[index] == nullptr)
        return 0;
    return itemData[index]->indent;
}

// Matches the start of an item's text, ignoring case, and searches from the first item. A hit is
// also selected, and for a combo with an edit that replaces the typed text by the full item text.
// A miss empties the result and leaves the selection alone.
int CLxComboBox::FindItemByPrefix(const CString& text, CString& result)
{
    const int index = FindString(-1, text);
    if (index < 0) {
        result.Empty();
        return index;
    }
    GetLBText(index, result);
    SetCurSel(index);
    return index;
}

BOOL CLxComboBox::HasText() const
{
    return GetWindowTextLength() > 0;
}

// Tells whether the combo must paint the prompt or overlay in place of its text. With an attached
// edit that is the edit's job. Otherwise an overlay wins even over existing text, while a prompt
// needs an empty field.
BOOL CLxComboBox::PromptOnly() const
{
    if (edit.GetSafeHwnd() != nullptr)
        return FALSE;
    if (promptText.IsEmpty() && overlayText.IsEmpty())
        return FALSE;
    return !HasText() || !overlayText.IsEmpty();
}

void CLxComboBox::SyncEditPrompt()
{
    if (edit.GetSafeHwnd() == nullptr)
        return;
    // The overlay goes before the prompt here too. Redraw is FALSE because this runs from OnPaint.
    if (!overlayText.IsEmpty())
        edit.SetOverlayText(overlayText, overlayColor, FALSE);
    else
        edit.SetPrompt(HasText() ? L"" : promptText.GetString(), promptColor, FALSE);
}

void CLxComboBox::OnNcPaint()
{
    // The frame is part of the client drawing.
}

BOOL CLxComboBox::OnEraseBkgnd(CDC* dc)
{
    // OnDraw fills the client area itself, so erasing first would only add flicker.
    if (visualManagerMode)
        return TRUE;
    return static_cast<BOOL>(Default());
}

void CLxComboBox::OnPaint()
{
    const BOOL prompt = !promptText.IsEmpty() || !overlayText.IsEmpty();
    if (prompt)
        SyncEditPrompt();
    const BOOL promptOnly = PromptOnly();
    // The test has to come before CPaintDC: BeginPaint validates the update region, and the native
    // painting behind Default would then find nothing to draw.
    if (!visualManagerMode && !onGlass && !promptOnly) {
        Default();
        return;
    }
    CPaintDC dc(this);
    OnDraw(&dc, promptOnly);
}

void CLxComboBox::DrawPromptText(CDC* dc, CRect client)
{
    const BOOL overlay = !overlayText.IsEmpty();
    COLORREF color = overlay ? overlayColor : promptColor;
    // The colour value -1 stands for "not set" and is replaced by the current prompt or light text
    // colour.
    if (color == (COLORREF)-1)
        color = visualManagerMode ? Look()->GetEditPromptTextColor() : g_globalUiData.lightTextColor;
    const int margin = g_globalUtils.ScaleByDPI(4);
    CRect rect = client;
    if (GetExStyle() & (WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR))
        rect.right -= margin;
    else
        rect.left += margin;
    if ((GetStyle() & WS_BORDER) || (GetExStyle() & WS_EX_CLIENTEDGE))
        rect.DeflateRect(1, 1);
    // The drop button is drawn over this rectangle: kept out of it, a prompt beside a button on the left would
    // begin hidden under the button.
    if (IsDropKind(GetStyle())) {
        if (ButtonOnLeft(*this))
            rect.left += ::GetSystemMetrics(SM_CXVSCROLL);
        else
            rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    }
    DrawFieldText(dc, overlay ? overlayText : promptText, rect, color);
}

// Draws one vertically centred line in the control's own font, or in the default GUI font when
// none was set. NOPREFIX keeps an ampersand in the text visible.
void CLxComboBox::DrawFieldText(CDC* dc, const CString& text, const CRect& rect, COLORREF color)
{
    const DWORD format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | ((GetExStyle() & WS_EX_RIGHT) ? DT_RIGHT : 0);
    dc->SetBkMode(TRANSPARENT);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    ObjectSelector selected(dc->GetSafeHdc(), font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    if (onGlass) {
        Look()->DrawTextOnGlass(dc, text, rect, format, 0, color);
    } else {
        dc->SetTextColor(color);
        CRect box = rect;
        dc->DrawText(text, box, format);
    }
}

// Returns TRUE when the text has been drawn here. FALSE makes OnDraw print the native or
// owner-drawn content of a drop kind instead, and makes DrawFrame use a plain outline.
BOOL CLxComboBox::DrawOwnText(CDC* dc, CRect client, int margin)
{
    if (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
        return FALSE;
    if (Look()->DrawComboBoxContent(this, dc))
        return TRUE;
    if (!visualManagerMode)
        return FALSE;
    CString text;
    GetWindowText(text);
    CRect rect = client;
    if (ButtonOnLeft(*this)) {
        rect.left += ::GetSystemMetrics(SM_CXVSCROLL);
        rect.right -= margin;
    } else {
        rect.left += margin;
        rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    }
    const BOOL focused = ::GetFocus() == m_hWnd;
    // The fill also supplies the text colour, which a disabled window then overrides. The focus
    // state serves as the selected state, as a closed field looks selected while it has the focus.
    COLORREF color = Look()->FillComboListItem(dc, this, GetCurSel(), rect, focused, focused);
    if (!IsWindowEnabled())
        color = Look()->GetDisabledTextColor();
    DrawFieldText(dc, text, rect, color);
    return TRUE;
}

void CLxComboBox::DrawFrame(CDC* dc, CRect client, int margin, BOOL textDrawn, COLORREF background)
{
    CRect frame = client;
    if (!IsDropKind(GetStyle())) {
        // A simple combo is framed down to the bottom of its list, converted from screen to client
        // coordinates.
        if (dropList.GetSafeHwnd() != nullptr) {
            CRect list;
            dropList.GetWindowRect(list);
            ScreenToClient(list);
            frame.bottom = list.bottom;
        }
    } else {
        // The rectangle is kept as a member because OnMouseMove tests against it, so the button
        // cannot turn hot before the first drawing. For a client of 120 by 24, a scroll bar width
        // of 17 and a margin of 4, the button spans 99 to 120, and after the deflation 101 to 118
        // across and 2 to 22 down.
        dropButtonRect = client;
        const int width = ::GetSystemMetrics(SM_CXVSCROLL) + margin;
        if (ButtonOnLeft(*this))
            dropButtonRect.right = dropButtonRect.left + width;
        else
            dropButtonRect.left = dropButtonRect.right - width;
        dropButtonRect.DeflateRect(2, 2);
        CLxDrawOnGlass glass(onGlass);
        Look()->DrawComboDropButtonFace(dc, dropButtonRect, !IsWindowEnabled(), droppedDown, hot,
                                        LxToolbarControlServices().ComboBoxDropButton());
    }
    if (textDrawn)
        Look()->DrawControlBorder(dc, frame, this, onGlass);
    else
        CLxDrawManager(*dc).DrawRect(frame, (COLORREF)-1, g_globalUiData.barShadowColor);
    // A second outline, one pixel further in, gets the background colour and paints over whatever
    // the content left there.
    frame.DeflateRect(1, 1);
    CLxDrawManager(*dc).DrawRect(frame, (COLORREF)-1, background);
}

// The order matters: background, then content, then frame and button, which go over the edges of
// the content. Everything is drawn into the buffer, not directly to the target.
void CLxComboBox::OnDraw(CDC* target, BOOL promptOnly)
{
    const int margin = g_globalUtils.ScaleByDPI(4);
    CRect client;
    GetClientRect(client);
    CLxMemDC buffer(*target, this, onGlass ? 255 : 0);
    CDC* dc = &buffer.GetDC();
    COLORREF background = visualManagerMode ? g_globalUiData.barHighlightColor : g_globalUiData.windowColor;
    if (!IsDropKind(GetStyle())) {
        g_globalUiData.DrawParentBackground(this, dc);
        CRect area = client;
        if (dropList.GetSafeHwnd() != nullptr) {
            CRect list;
            dropList.GetWindowRect(list);
            ScreenToClient(list);
            area.bottom = list.bottom;
        }
        dc->FillRect(area, Look()->GetEditBackgroundBrush(&edit));
    } else {
        CLxDrawManager(*dc).DrawRect(client, background, (COLORREF)-1);
    }
    BOOL textDrawn = FALSE;
    if (promptOnly) {
        DrawPromptText(dc, client);
    } else {
        textDrawn = DrawOwnText(dc, client, margin);
        if (!textDrawn && IsDropKind(GetStyle())) {
            // The flag tells OnPrintClientMsg that this request comes from here. Without it,
            // visual manager mode would lead straight back into OnDraw and recurse without end.
            printingSelf = TRUE;
            SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), PRF_CLIENT);
            printingSelf = FALSE;
            // A clip region set during owner drawing is dropped, so that it cannot cut off the
            // frame and button drawn next.
            if (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
                dc->SelectClipRgn(nullptr);
        }
    }
    DrawFrame(dc, client, margin, textDrawn, background);
}

// Builds by hand the request an owner-drawn combo gets for its closed field and passes it to
// DrawItem. For a client of 120 by 24 with the button on the right and a scroll bar width of 17,
// the field runs from 2 to 101 across and 2 to 22 down.
void CLxComboBox::PrintSelectionField(CDC* dc)
{
    CRect client;
    GetClientRect(client);
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_COMBOBOX;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID());
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hwndItem = m_hWnd;
    draw.hDC = dc->GetSafeHdc();
    draw.rcItem = client;
    ::InflateRect(&draw.rcItem, -2, -2);
    if (ButtonOnLeft(*this))
        draw.rcItem.left += ::GetSystemMetrics(SM_CXVSCROLL);
    else
        draw.rcItem.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    const int selected = GetCurSel();
    // With no selection, -1 goes through the unsigned field and is cast back to -1 in DrawItem,
    // which then fills the background and draws no text.
    draw.itemID = static_cast<UINT>(selected);
    draw.itemData = selected >= 0 ? GetItemData(selected) : 0;
    draw.itemState = ODS_COMBOBOXEDIT | (::GetFocus() == m_hWnd ? ODS_SELECTED : 0);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    ObjectSelector fontSelection(draw.hDC, font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    DrawItem(&draw);
}

LRESULT CLxComboBox::OnPrintClientMsg(WPARAM wParam, LPARAM lParam)
{
    if (!(lParam & PRF_CLIENT))
        return Default();
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    // A request from OnDraw gets only the content: the owner-drawn field or the native printing. A
    // request from elsewhere gets the complete styled picture through OnDraw, for the drop kinds
    // in visual manager mode or when just a prompt is shown.
    if (printingSelf) {
        if (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
            PrintSelectionField(dc);
            return 0;
        }
        return Default();
    }
    const BOOL promptOnly = PromptOnly();
    if (IsDropKind(GetStyle()) && (visualManagerMode || promptOnly)) {
        OnDraw(dc, promptOnly);
        return 0;
    }
    return Default();
}

// Fills the item's background and returns the text colour that suits it. The glass case comes
// first, and a disabled window gets the gray text colour whichever fill was used.
COLORREF CLxComboBox::OnFillItemBackground(CDC* dc, int index, CRect rect, BOOL focused, BOOL selected)
{
    COLORREF color;
    if (onGlass) {
        CLxDrawManager(*dc).DrawRect(rect, g_globalUiData.windowColor, (COLORREF)-1);
        color = g_globalUiData.windowTextColor;
    } else if (visualManagerMode) {
        color = Look()->FillComboListItem(dc, this, index, rect, focused, selected);
    } else {
        dc->FillRect(rect, CBrush::FromHandle(::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
        color = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    }
    if (!IsWindowEnabled())
        color = g_globalUiData.grayTextColor;
    return color;
}

void CLxComboBox::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const int saved = dc->SaveDC();
    // When the field is printed while the list is open, it is shown as selected even without
    // ODS_SELECTED.
    const BOOL selected = (drawItem->itemState & ODS_SELECTED) || (printingSelf && GetDroppedState());
    const BOOL savedGlass = onGlass;
    // List rows don't lie on glass, only the selection field can. The member itself is cleared
    // because OnFillItemBackground reads it, and it is restored at the end; an early return added
    // in between would lose the setting.
    if (!(drawItem->itemState & ODS_COMBOBOXEDIT))
        onGlass = FALSE;
    CRect rect = drawItem->rcItem;
    const int index = static_cast<int>(drawItem->itemID);
    const COLORREF color = OnFillItemBackground(dc, index, rect, (drawItem->itemState & ODS_FOCUS) != 0, selected);
    if (color != (COLORREF)-1)
        dc->SetTextColor(color);
    dc->SetBkMode(TRANSPARENT);
    if (index >= 0) {
        const BOOL rightToLeft = (GetExStyle() & WS_EX_RIGHT) != 0;
        // The indent applies to rows in the list; the printed selection field starts at the edge.
        if (!printingSelf) {
            if (rightToLeft)
                rect.right -= GetItemIndent(index);
            else
                rect.left += GetItemIndent(index);
        }
        const int margin = g_globalUtils.ScaleByDPI(2);
        // Space is reserved even for an item without an image, so the texts of a list line up.
        // With a margin of 2 and images 16 wide, a row starting at 0 has its image at 2 and its
        // text area from 20, which the later deflation moves to 22.
        if ((imageList != nullptr || images.GetCount() > 0) && imageSize.cx > 0 && imageSize.cy > 0) {
            const int x = rightToLeft ? rect.right - margin - imageSize.cx : rect.left + margin;
            // Centres the image, so 16 pixels in a row of 20 start 2 below the top. A taller image
            // starts at the top instead of above the row.
            const int y = rect.top + std::max(0, static_cast<int>((rect.Height() - imageSize.cy) / 2));
            const int image = GetItemImage(index);
            if (image >= 0 && imageList != nullptr) {
                ::ImageList_Draw(imageList, image, dc->GetSafeHdc(), x, y, ILD_TRANSPARENT);
            } else if (image >= 0) {
                ImageDrawState state;
                if (images.PrepareDrawImage(state)) {
                    images.Draw(dc, x, y, image);
                    images.EndDrawImage(state);
                }
            }
            if (rightToLeft)
                rect.right = x - margin;
            else
                rect.left = x + imageSize.cx + margin;
        }
        CString text;
        GetLBText(index, text);
        rect.DeflateRect(margin, 0);
        const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (rightToLeft ? DT_RIGHT : 0);
        if (onGlass)
            Look()->DrawTextOnGlass(dc, text, rect, format, 0, dc->GetTextColor());
        else
            dc->DrawText(text, rect, format);
    }
    onGlass = savedGlass;
    dc->RestoreDC(saved);
}

// Raises the height already in the structure to the combo's own minimum, but keeps a larger one.
void CLxComboBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem)
{
    CRect window;
    GetWindowRect(window);
    measureItem->itemWidth = static_cast<UINT>(window.Width());
    measureItem->itemHeight = static_cast<UINT>(std::max(static_cast<int>(measureItem->itemHeight), GetItemHeight()));
}

// Releases the capture only if this class took it and the window still has it, so a capture held
// by the native control or another window isn't broken.
void CLxComboBox::ReleaseHot()
{
    if (captured && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    captured = FALSE;
    hot = FALSE;
}

void CLxComboBox::OnMouseMove(UINT flags, CPoint point)
{
    // With the left button down or the list open, the native control may be using the mouse
    // capture, so hot tracking keeps out.
    if (!(flags & MK_LBUTTON) && !droppedDown) {
        const BOOL nowHot = dropButtonRect.PtInRect(point);
        if (nowHot != hot) {
            hot = nowHot;
            if (hot) {
                // Capturing the mouse makes moves outside the window arrive here too. The first
                // one off the button ends the hot state, and no leave message is needed.
                SetCapture();
                captured = TRUE;
            } else {
                ReleaseHot();
            }
            RedrawWindow(dropButtonRect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
    Default();
}

void CLxComboBox::OnLButtonDown(UINT, CPoint)
{
    // The capture is given up before the native handler runs, because opening the list needs the
    // capture for itself.
    ReleaseHot();
    RedrawAll();
    Default();
}

void CLxComboBox::OnCancelMode()
{
    Default();
    ReleaseHot();
    RedrawAll();
}

BOOL CLxComboBox::OnDropDown()
{
    ReleaseHot();
    droppedDown = TRUE;
    RedrawAll();
    // Returning FALSE from a reflected notification lets the parent receive it as well.
    return FALSE;
}

BOOL CLxComboBox::OnCloseUp()
{
    droppedDown = FALSE;
    hot = FALSE;
    RedrawAll();
    return FALSE;
}

BOOL CLxComboBox::OnSelChange()
{
    // An overlay lasts until the user picks an item or edits the text; then it is cleared so that
    // the real text shows.
    if (!overlayText.IsEmpty())
        SetOverlayText(nullptr, overlayColor, TRUE);
    if (visualManagerMode)
        RedrawAll();
    return FALSE;
}

BOOL CLxComboBox::OnEditUpdate()
{
    if (!overlayText.IsEmpty())
        SetOverlayText(nullptr, overlayColor, TRUE);
    return FALSE;
}

LRESULT CLxComboBox::OnSetFocusMsg(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    if ((!promptText.IsEmpty() && !HasText()) || !overlayText.IsEmpty())
        hot = TRUE;
    RedrawAll();
    return result;
}

LRESULT CLxComboBox::OnKillFocusMsg(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // Handling the focus loss may destroy the window, so it is checked before any further call on
    // it.
    if (GetSafeHwnd() == nullptr)
        return result;
    const BOOL promptShown = (!promptText.IsEmpty() && !HasText()) || !overlayText.IsEmpty();
    if (promptShown)
        hot = FALSE;
    if (visualManagerMode || promptShown)
        RedrawAll();
    return result;
}

void CLxComboBox::OnVisualManagerModeSet()
{
    SubclassEditPart();
    // The edit may have been attached earlier, for a prompt for instance, and would otherwise keep
    // the old mode.
    if (edit.GetSafeHwnd() != nullptr)
        edit.visualManagerMode = visualManagerMode;
    SubclassDropList();
}

void CLxComboBox::OnGlassSet()
{
    // Sets the flag for an edit that is already attached; SubclassEditPart copies it to one
    // attached now.
    edit.onGlass = onGlass;
    SubclassEditPart();
}

// Repaints the part of the parent behind the combo. A nonzero wParam, as posted for a button on
// the left, repaints the combo as well.
LRESULT CLxComboBox::OnRepaintParent(WPARAM wParam, LPARAM)
{
    CWnd* parent = GetParent();
    if (parent != nullptr) {
        CRect rect;
        GetWindowRect(rect);
        parent->ScreenToClient(rect);
        parent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    if (wParam != 0)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

LRESULT CLxComboBox::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    if (edit.GetSafeHwnd() != nullptr)
        edit.SendMessage(kChangeVisualManager, wParam, lParam);
    if (dropList.GetSafeHwnd() != nullptr)
        dropList.SendMessage(kChangeVisualManager, wParam, lParam);
    return 0;
}

LRESULT CLxComboBox::OnSetFontMsg(WPARAM, LPARAM)
{
    // The font must be stored first, because RecalcItemHeight reads it back with WM_GETFONT.
    const LRESULT result = Default();
    RecalcItemHeight();
    if (dropList.GetSafeHwnd() != nullptr)
        UpdateItemHeight();
    return result;
}

LRESULT CLxComboBox::OnInsertString(WPARAM, LPARAM)
{
    // The result is the item's final position, which in a sorted list is known only after the
    // insertion. A null slot there moves the later records along: inserting at 1 with three slots
    // shifts slots 1 and 2 to 2 and 3. Beyond the end of the array no slot is needed, and negative
    // error results are skipped.
    const LRESULT index = Default();
    if (index >= 0 && index <= itemData.GetSize())
        itemData.InsertAt(static_cast<INT_PTR>(index), static_cast<CLxComboBoxItemData*>(nullptr));
    return index;
}

LRESULT CLxComboBox::OnDeleteString(WPARAM wParam, LPARAM)
{
    const LRESULT result = Default();
    const INT_PTR index = static_cast<INT_PTR>(wParam);
    // The array may be shorter than the list, so an index past its end has no record to remove.
    // Removing the slot moves the later records down with their items.
    if (index >= 0 && index < itemData.GetSize()) {
        delete itemData[index];
        itemData.RemoveAt(index);
    }
    return result;
}

LRESULT CLxComboBox::OnResetContent(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    for (INT_PTR i = 0; i < itemData.GetSize(); ++i)
        delete itemData[i];
    itemData.RemoveAll();
    return result;
}

LRESULT CLxComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CComboBox::WindowProc(message, wParam, lParam);
    // Setting the text or selection by message sends the combo no selection change notification,
    // so OnSelChange doesn't run and the styled picture would stay stale. The handle is checked
    // because it is used after the message was processed.
    if ((message == WM_SETTEXT || message == CB_SETCURSEL) && visualManagerMode && GetSafeHwnd() != nullptr)
        RedrawAll();
    return result;
}
