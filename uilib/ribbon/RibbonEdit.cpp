// CLxRibbonEdit: size, the rich edit and up-down windows over the edit box, committing and copying the value,
// keys, focus and drawing.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonEdit.h"

#include "uilib/controls/ControlHelpers.h"
#include "uilib/controls/DrawOnGlass.h"
#include "uilib/foundation/AccessibleProxy.h"
#include "uilib/foundation/DrawManager.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonCommandsMenu.h"
#include "uilib/ribbon/RibbonPanel.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/toolbars/ContextMenuManager.h"
#include "uilib/toolbars/DropDownListPopup.h"
#include "uilib/toolbars/PopupMenu.h"
#include "uilib/toolbars/ToolbarComboBoxButton.h"
#include "uilib/visual/VisualManager.h"

#include <oleacc.h>
#include <richedit.h>

#include <algorithm>

// Puts a rich edit window, with optional up-down and clear buttons, over the box of a ribbon
// element and keeps its text in step with the element's value. The windows are made at the first
// layout with a non-empty rectangle and belong to the element. Typing updates editText through the
// change notification; Enter, loss of focus and spinning go through Commit, which records the
// reason, passes the text to the other edits of the command and then sends the command. isSyncing
// stops that passing on from going round in circles, and notifyOnKillFocus decides whether losing
// the focus commits.
IMPLEMENT_DYNCREATE(CLxRibbonEdit, CLxRibbonButton)
IMPLEMENT_DYNCREATE(CLxRibbonEditCtrl, CRichEditCtrl)
IMPLEMENT_DYNAMIC(CLxRibbonSpinButtonCtrl, CLxSpinButtonCtrl)
IMPLEMENT_DYNAMIC(CLxClearButton, CLxButton)

namespace {

// Posted to the up-down control once it has written the new number into its buddy.
constexpr UINT kSpinCommitMessage = 2025;
// The clear button's 12 x 12 cross, and its 32-bit form.
constexpr UINT kClearCrossBitmap = 17138;
constexpr UINT kClearCrossPng = 17139;
// The search-mode magnifier: 16 x 16, black on transparent pixels.
constexpr UINT kSearchGlyphImage = 17319;

// Gives every pixel of a 32-bit glyph strip the colour, keeping its alpha (premultiplied, as the strip is drawn).
void TintGlyph(CLxToolBarImages& glyph, COLORREF color)
{
    DIBSECTION dib = {};
    HBITMAP well = glyph.GetImageWell();
    // GetObject fills a whole DIBSECTION only for a DIB section, so this lets through just the
    // bitmaps whose pixels can be written in place.
    if (well == nullptr || ::GetObjectW(well, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBitsPixel != 32 ||
        dib.dsBm.bmBits == nullptr)
        return;
    ::GdiFlush();
    BYTE* pixel = static_cast<BYTE*>(dib.dsBm.bmBits);
    // The height can be negative for a top-down bitmap, hence the absolute value.
    const int count = dib.dsBm.bmWidth * std::abs(dib.dsBm.bmHeight);
    for (int i = 0; i < count; ++i, pixel += 4) {
        // The bytes lie in the order blue, green, red, alpha. Premultiplied means the colour is
        // scaled by alpha: a channel of 200 at alpha 128 is stored as 100.
        const int alpha = pixel[3];
        pixel[0] = static_cast<BYTE>(GetBValue(color) * alpha / 255);
        pixel[1] = static_cast<BYTE>(GetGValue(color) * alpha / 255);
        pixel[2] = static_cast<BYTE>(GetRValue(color) * alpha / 255);
    }
    // Derived images were made from the old colour and would keep it.
    glyph.DeleteDerivedImages();
}

// A text cursor inside the box: bars along the top and the bottom and a line down the middle.
void DrawTextCursorGlyph(CDC* pDC, CRect box)
{
    CRect cursor = box;
    cursor.DeflateRect(3, 3, 3, 4);
    // Seven pixels wide puts the stem on the fourth, three from either end. LineTo leaves out its
    // end point, so the bars stop at cursor.right - 1.
    cursor.right = cursor.left + 7;
    CPen* old = static_cast<CPen*>(pDC->SelectStockObject(BLACK_PEN));
    const int middle = cursor.left + 3;
    pDC->MoveTo(cursor.left, cursor.top);
    pDC->LineTo(cursor.right, cursor.top);
    pDC->MoveTo(middle, cursor.top);
    pDC->LineTo(middle, cursor.bottom);
    pDC->MoveTo(cursor.left, cursor.bottom);
    pDC->LineTo(cursor.right, cursor.bottom);
    pDC->SelectObject(old);
}

} // namespace

// ---- Element ----

CLxRibbonEdit::CLxRibbonEdit()
{
    margin = CSize(2, 3);
    imageLayoutFlag = TRUE;
}

CLxRibbonEdit::CLxRibbonEdit(UINT commandId, int boxWidth, LPCTSTR label, int smallImage)
    : CLxRibbonButton(commandId, label, smallImage), width(boxWidth), widthInListMode(boxWidth)
{
    margin = CSize(2, 3);
    imageLayoutFlag = TRUE;
}

CLxRibbonEdit::~CLxRibbonEdit()
{
    DestroyChildWindow();
}

void CLxRibbonEdit::SetWidth(int newWidth, BOOL inListMode)
{
    if (inListMode)
        widthInListMode = newWidth;
    else
        width = newWidth;
}

// The limit is applied after scaling and so counts in device pixels: a width of 100 at a scale of
// 1.5 becomes 150, and a maxWidth of 120 then cuts it to 120.
int CLxRibbonEdit::GetBoxWidth()
{
    int box = listModeLayout ? widthInListMode : width;
    if (!widthUnscaled && !ribbonLookInMenu && g_globalUiData.dpiScalingEnabled && g_globalUiData.dpiScale > 1.0)
        box = g_globalUtils.ScaleByDPI(box);
    if (maxWidth > 0)
        box = std::min(box, maxWidth);
    return box;
}

// Besides returning the size, this sets margin.cy and labelPartWidth, which the layout and drawing
// use later, so measuring has to come before them.
CSize CLxRibbonEdit::MeasureSize(CDC* pDC, BOOL withLabel)
{
    int boxWidth = GetBoxWidth();
    TEXTMETRIC metrics = {};
    pDC->GetTextMetrics(&metrics);
    int textHeight = metrics.tmHeight;
    // An even text height keeps the division by two for the margin exact when the image height is
    // even.
    if (textHeight % 2 != 0)
        textHeight++;
    if (parentCategory != nullptr) {
        const int imageHeight = parentCategory->GetImageSize(FALSE).cy;
        // Makes the box as tall as a small image plus 6 pixels, with at least 2 pixels of margin.
        // Image 16 and text 15, rounded up to 16, give a margin of 3 and a height of 22, from
        // which the last line takes one off.
        margin.cy = std::max(2, (imageHeight + 6 - textHeight) / 2);
    }
    int height = textHeight + 2 * margin.cy;
    labelPartWidth = 0;
    // Quick access copies and list rows consist of the box alone, so their label part stays 0.
    if (!isQuickAccessCopy && !listModeLayout) {
        const CSize image = GetImageSize(FALSE);
        if (image != CSize(0, 0)) {
            labelPartWidth += image.cx + 2 * margin.cx;
            height = std::max<int>(height, image.cy);
        }
        const int labelWidth = withLabel ? textSize.cx : 0;
        if (labelWidth > 0) {
            labelPartWidth += labelWidth + 2 * margin.cx;
            height = std::max<int>(height, textSize.cy);
        }
    }
    boxWidth += labelPartWidth;
    return CSize(boxWidth, height + extraSize.cy - 1);
}

CSize CLxRibbonEdit::GetIntermediateSize(CDC* pDC)
{
    return MeasureSize(pDC, TRUE);
}

CSize CLxRibbonEdit::GetCompactSize(CDC* pDC)
{
    return MeasureSize(pDC, FALSE);
}

// ---- Windows ----

CLxRibbonEditCtrl* CLxRibbonEdit::CreateEditCtrl(CWnd* parent, DWORD style)
{
    // Returns null without leaving anything behind when the rich edit cannot be created. A failing
    // up-down or clear button is dropped instead, and the edit works without it.
    auto* edit = new CLxRibbonEditCtrl(*this);
    if (!edit->CreateEdit(style, parent, id)) {
        delete edit;
        return nullptr;
    }
    if (hasSpinButtons) {
        spinWnd = new CLxRibbonSpinButtonCtrl(*this);
        if (!spinWnd->Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, CRect(), parent,
                             id)) {
            delete spinWnd;
            spinWnd = nullptr;
        } else {
            // The up-down control writes its number into its buddy window, so the buddy and the
            // range are set before the control is used.
            spinWnd->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit->GetSafeHwnd()));
            spinWnd->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(spinMin), static_cast<LPARAM>(spinMax));
        }
    }
    if (hasClearButton && clearButton == nullptr) {
        clearButton = new CLxClearButton(*this);
        clearButton->SetHandCursor();
        clearButton->SetImage(lxctl::HiColorImagesAllowed() ? kClearCrossPng : kClearCrossBitmap);
        clearButton->ScaleImagesForDpi();
        // Created without WS_VISIBLE: UpdateClearButton shows it once there is text to clear.
        if (!clearButton->Create(L"", WS_CHILD, CRect(), parent, static_cast<UINT>(-1))) {
            delete clearButton;
            clearButton = nullptr;
        } else if (isQuickAccessCopy) {
            auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, parent);
            if (bar != nullptr && bar->captionOnGlass && bar->captionShown && bar->glassFlags[0])
                clearButton->onGlass = TRUE;
        }
    }
    if (textLimit > 0)
        edit->LimitText(textLimit);
    edit->RegisterToolTip(TRUE);
    return edit;
}

// Registering again is harmless, as RegisterToolTip removes the tool before it adds it.
void CLxRibbonEdit::OnAfterCreateWnd()
{
    if (editWnd != nullptr)
        editWnd->RegisterToolTip(TRUE);
}

void CLxRibbonEdit::OnBeforeLayout(CDC* pDC)
{
    CLxRibbonButton::OnBeforeLayout(pDC);
    // An empty rectangle means the element has no place at present: its windows are hidden but
    // kept for the next layout.
    if (rect.IsRectEmpty()) {
        OnShow(FALSE);
        return;
    }
    // Kept to tell, further down, whether the windows have to move at all.
    const CRect saved = commandRect;
    groupLocation = 1;
    commandRect = rect;
    CWnd* parent = GetParentWnd();
    if (editWnd == nullptr) {
        if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
            return;
        // textAlign goes straight into the window style, where 1 is ES_CENTER and 2 is ES_RIGHT.
        // It takes effect at creation only, so changing it later needs a new window.
        const DWORD style = WS_CHILD | WS_TABSTOP | ES_WANTRETURN | ES_AUTOHSCROLL | static_cast<DWORD>(textAlign);
        editWnd = CreateEditCtrl(parent, style);
        if (editWnd == nullptr)
            return;
        // The text mode can be changed only while the control is empty, so this has to come before
        // the text is set.
        editWnd->SetTextMode(TM_PLAINTEXT);
        // A rich edit sends EN_CHANGE only when its event mask asks for it; without this, typing
        // would not reach OnTextChanged.
        editWnd->SetEventMask(editWnd->GetEventMask() | ENM_CHANGE);
        OnParentFontChanged();
        editWnd->SetWindowText(editText);
    }
    // Nothing moved and the edit is showing, so the windows stay untouched. OnAfterChangeRect
    // empties commandRect to get past this test.
    if (commandRect == saved && editWnd->IsWindowVisible())
        return;
    CRect box = commandRect;
    box.DeflateRect(0, extraSize.cy / 2);
    int boxWidth = GetBoxWidth();
    if (stretchedToColumn && labelPartWidth == 0)
        boxWidth = rect.Width();
    // The box sits at the right end and the label keeps the rest: in a rectangle from 0 to 200
    // with a box of 120 the box starts at 80, and a margin of 2 leaves 82 to 198 for the edit
    // window.
    box.left = box.right - boxWidth;
    if (hasSpinButtons) {
        box.left += margin.cx;
        box.top += margin.cy;
        box.right -= 2;
        box.bottom -= margin.cy;
    } else {
        box.DeflateRect(margin.cx, margin.cy);
    }
    // Makes room for a square as wide as the element is high, at the right for the clear button or
    // at the left for the magnifier.
    if (hasClearButton)
        box.right -= rect.Height();
    else if (IsSearchMode())
        box.left += rect.Height();
    editWnd->SetWindowPos(nullptr, box.left, box.top, box.Width(), box.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    editWnd->ShowWindow(SW_SHOWNOACTIVATE);
    if (spinWnd != nullptr) {
        spinWnd->onGlass = isQuickAccessCopy;
        // Setting the buddy again makes the right-aligned up-down control place itself against the
        // edit's new position and take its width from it, so it has to follow SetWindowPos.
        spinWnd->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(editWnd->GetSafeHwnd()));
        spinWnd->ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (hasClearButton && clearButton != nullptr) {
        // At a height of 22 the button is 19 pixels square and starts 20 pixels from the right
        // edge, which leaves one pixel free at the right and at the top.
        const int side = rect.Height() - 3;
        clearButton->SetWindowPos(nullptr, rect.right - rect.Height() + 2, rect.top + 1, side, side,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateClearButton();
    }
}

void CLxRibbonEdit::UpdateClearButton()
{
    if (clearButton != nullptr && clearButton->GetSafeHwnd() != nullptr)
        clearButton->ShowWindow(editText.IsEmpty() ? SW_HIDE : SW_SHOWNOACTIVATE);
}

// The clear button follows the text as well: showing the element does not bring it up while the
// edit is empty.
void CLxRibbonEdit::OnShow(BOOL show)
{
    const int command = show ? SW_SHOWNOACTIVATE : SW_HIDE;
    if (editWnd != nullptr && editWnd->GetSafeHwnd() != nullptr)
        editWnd->ShowWindow(command);
    if (spinWnd != nullptr && spinWnd->GetSafeHwnd() != nullptr)
        spinWnd->ShowWindow(command);
    if (clearButton != nullptr && clearButton->GetSafeHwnd() != nullptr)
        clearButton->ShowWindow(show && !editText.IsEmpty() ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// Emptying commandRect makes the next OnBeforeLayout see a change. A visible edit is moved right
// away; a hidden or not yet created one waits for the normal layout.
void CLxRibbonEdit::OnAfterChangeRect(CDC*)
{
    commandRect.SetRectEmpty();
    menuRect.SetRectEmpty();
    if (rect.IsRectEmpty() || editWnd == nullptr || !editWnd->IsWindowVisible())
        return;
    CWnd* parent = GetParentWnd();
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(parent);
    OnBeforeLayout(&dc);
}

// Destroys the windows before deleting their objects. The pointers must become null, as that is
// what makes the next layout create the windows again.
void CLxRibbonEdit::DestroyChildWindow()
{
    for (CWnd* window : {static_cast<CWnd*>(editWnd), static_cast<CWnd*>(spinWnd), static_cast<CWnd*>(clearButton)}) {
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            window->DestroyWindow();
    }
    delete editWnd;
    delete spinWnd;
    delete clearButton;
    editWnd = nullptr;
    spinWnd = nullptr;
    clearButton = nullptr;
}

// The edit is a window of its own and does not inherit the bar's font, so the font is fetched from
// the owner bar and passed on.
void CLxRibbonEdit::OnParentFontChanged()
{
    CWnd* owner = GetOwnerBarWnd();
    if (editWnd == nullptr || editWnd->GetSafeHwnd() == nullptr || owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    editWnd->SendMessage(WM_SETFONT, owner->SendMessage(WM_GETFONT), TRUE);
}

void CLxRibbonEdit::OnHighlight(BOOL on)
{
    if (editWnd == nullptr || !editWnd->IsWindowVisible())
        return;
    editWnd->hot = on;
    editWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CLxRibbonEdit::OnEnable(BOOL enable)
{
    for (CWnd* window : {static_cast<CWnd*>(editWnd), static_cast<CWnd*>(spinWnd), static_cast<CWnd*>(clearButton)}) {
        if (window != nullptr && window->GetSafeHwnd() != nullptr)
            window->EnableWindow(enable);
    }
}

void CLxRibbonEdit::Redraw()
{
    CLxRibbonButton::Redraw();
    for (CWnd* window : {static_cast<CWnd*>(editWnd), static_cast<CWnd*>(spinWnd), static_cast<CWnd*>(clearButton)}) {
        if (window != nullptr && window->GetSafeHwnd() != nullptr && window->IsWindowVisible())
            window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// ---- Value ----

void CLxRibbonEdit::SetEditText(const CString& value)
{
    // editText is changed before the window, so the change notification that the window then sends
    // reads back the same text. An equal value skips the window and the redraw but still goes to
    // the copies.
    if (value != editText) {
        editText = value;
        if (editWnd != nullptr && editWnd->GetSafeHwnd() != nullptr)
            editWnd->SetWindowText(value);
        Redraw();
    }
    // A copy being updated stops here. Without this, each copy would in turn update the others,
    // the one that started it included.
    if (isSyncing)
        return;
    // The other edits of the same command (copies in menus and on the quick access toolbar) follow once.
    CLxRibbonElementArray same;
    CLxRibbonBar::GetSameCommandElements(this, same);
    for (INT_PTR i = 0; i < same.GetSize(); i++) {
        auto* other = DYNAMIC_DOWNCAST(CLxRibbonEdit, same[i]);
        if (other == nullptr || other == this)
            continue;
        other->isSyncing = TRUE;
        other->SetEditText(value);
        other->isSyncing = FALSE;
        other->lastCommitReason = lastCommitReason;
    }
}

void CLxRibbonEdit::Commit(const CString& value, int reason)
{
    // The reason is recorded before the text goes to the copies, so that a copy tells this commit's reason and not
    // the one before it.
    lastCommitReason = reason;
    SetEditText(value);
    // Sent last, so that a command handler that asks for the text gets the new value. The reasons
    // passed in this file are 1 for Enter, 2 for loss of focus and 3 for the up-down control.
    NotifyCommand(TRUE);
}

// ---- Focus and keys ----

void CLxRibbonEdit::OnSetFocus(BOOL on)
{
    if (editWnd == nullptr || !editWnd->IsWindowVisible())
        return;
    if (on) {
        // The focus comes first, then the whole text is selected, so that typing replaces it.
        editWnd->SetFocus();
        editWnd->SetSel(0, -1);
    } else {
        // The window that holds the edit takes the focus back: the ribbon bar, or the popup of a panel menu bar.
        // Only from the edit box itself: when another window (the document, a dialog) has the focus already, it
        // keeps it, or leaving keyboard mode would take the keyboard away from it.
        CWnd* parent = editWnd->GetParent();
        if (parent != nullptr && ::GetFocus() == editWnd->GetSafeHwnd()) {
            if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, parent)) {
                // Set before SetFocus, so that it already holds while the bar receives the focus.
                bar->backstageFocusHandBack = TRUE;
                bar->SetFocus();
            } else if (auto* menuBar = DYNAMIC_DOWNCAST(CLxRibbonPanelMenuBar, parent)) {
                if (CWnd* popup = menuBar->GetParent())
                    popup->SetFocus();
            }
        }
        isEditing = FALSE;
        editWnd->SetSel(0, 0);
        Redraw();
    }
    editWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Returns TRUE only when the click really ended editing. An edit that is focused as an element
// keeps going, and so does one clicked inside its own rectangle.
BOOL CLxRibbonEdit::ProcessClickOutside(int x, int y)
{
    if (!isEditing || focused || rect.PtInRect(CPoint(x, y)))
        return FALSE;
    OnSetFocus(FALSE);
    return TRUE;
}

BOOL CLxRibbonEdit::OnKeyTipPressed(BOOL forMenu)
{
    if (IsDisabled())
        return FALSE;
    // Without a place on the ribbon there is no box to type in, so the button's handling of the
    // key tip applies.
    if (rect.IsRectEmpty())
        return CLxRibbonButton::OnKeyTipPressed(forMenu);
    if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, GetOwnerBarWnd()))
        bar->HideKeyTips();
    // A key tip for the menu part, or an edit whose window does not exist yet, opens the list;
    // otherwise the edit takes the focus with its text selected.
    if (forMenu || editWnd == nullptr) {
        DropDownList();
        return TRUE;
    }
    editWnd->SetFocus();
    if (!editText.IsEmpty())
        editWnd->SetSel(0, -1);
    return TRUE;
}

// ---- Drawing ----

void CLxRibbonEdit::DrawLabelAndImage(CDC* pDC)
{
    if (isQuickAccessCopy || listModeLayout)
        return;
    const CSize image = GetImageSize(FALSE);
    int textLeft = rect.left + margin.cx;
    if (image != CSize(0, 0)) {
        // The image is centred in the height: 16 pixels in a row of 22 start 3 pixels down.
        const int top = rect.top + std::max<int>(0, (rect.Height() - image.cy) / 2);
        const CRect imageRect(CPoint(rect.left + margin.cx, top), image);
        DrawImage(pDC, FALSE, imageRect);
        textLeft = imageRect.right + margin.cx;
    }
    if (textSize.cx < 1 || compactMode)
        return;
    CRect labelRect(textLeft, rect.top, rect.right, rect.bottom);
    // Keeps the label clear of the box and its margins. In a menu with the ribbon look the label
    // may run to the right edge.
    if (!ribbonLookInMenu)
        labelRect.right = std::min<int>(labelRect.right, rect.right - GetBoxWidth() - 2 * margin.cx - menuRect.Width());
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (textAlign == 1 || textAlign == 2) {
        format |= textAlign == 1 ? DT_CENTER : DT_RIGHT;
        if (image == CSize(0, 0))
            labelRect.left -= textAlign == 1 ? margin.cx / 2 : margin.cx;
    }
    const COLORREF color = IsDisabled() ? CLxVisualManager::GetInstance()->GetDisabledTextColor() : (COLORREF)-1;
    DoDrawText(pDC, text, labelRect, format, color);
}

void CLxRibbonEdit::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty())
        return;
    // Drawn first because it needs the full rectangle, which is narrowed to the box below.
    DrawLabelAndImage(pDC);
    const BOOL savedHighlighted = highlighted;
    const CRect savedRect = rect;
    const CRect savedCommand = commandRect;
    // The visual manager reads the element's own state, so keyboard focus is shown by lending it
    // the highlight. Being disabled is tested last and wins over both.
    if (IsFocused())
        highlighted = TRUE;
    if (IsDisabled())
        highlighted = FALSE;
    rect.bottom--;
    commandRect.bottom--;
    int boxWidth = GetBoxWidth();
    if (stretchedToColumn && labelPartWidth == 0)
        boxWidth = rect.Width();
    // The visual manager paints from the element's rectangles. They are cut down to the box while
    // it draws and restored at the end, since hit testing and layout need the full ones.
    commandRect.left = commandRect.right - boxWidth;
    rect.left = rect.right - boxWidth;
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->FillRibbonButton(pDC, this);
    // An existing edit window paints its own text; the text is drawn here only as long as there is
    // none.
    if (editWnd == nullptr || editWnd->GetSafeHwnd() == nullptr) {
        CRect textRect = commandRect;
        textRect.DeflateRect(margin);
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        if (!ribbonLookInMenu && textAlign == 1)
            format |= DT_CENTER;
        else if (!ribbonLookInMenu && textAlign == 2)
            format |= DT_RIGHT;
        DoDrawText(pDC, editText, textRect, format);
    }
    DrawBoxImages(pDC);
    look->DrawRibbonButtonBorder(pDC, this);
    highlighted = savedHighlighted;
    rect = savedRect;
    commandRect = savedCommand;
}

void CLxRibbonEdit::DrawBoxImages(CDC* pDC)
{
    const int side = rect.Height();
    // Fills the square that the clear button leaves free while the text is empty, at about half
    // opacity when disabled.
    if (hasClearButton && editText.IsEmpty() && emptyImage.GetImageWell() != nullptr) {
        const CRect square(rect.right - side, rect.top, rect.right, rect.bottom);
        emptyImage.DrawInRect(pDC, square, 0, ImageAlignHorzStretch, ImageAlignVertStretch, CRect(),
                              IsDisabled() ? 127 : 255);
    }
    if (!IsSearchMode())
        return;
    const BOOL hot = editWnd != nullptr && editWnd->hot;
    const COLORREF color = CLxVisualManager::GetInstance()->GetRibbonEditPromptColor(this, hot, FALSE);
    // The tinted glyph is kept until the look asks for another colour, and is then loaded afresh
    // from the resource. Tinting comes before the DPI scaling and so works on the original 16 x 16
    // pixels.
    if (color != searchGlyphColor || searchGlyph.GetImageWell() == nullptr) {
        searchGlyph.Clear();
        searchGlyph.SetImageSize(CSize(16, 16));
        if (searchGlyph.LoadById(kSearchGlyphImage)) {
            TintGlyph(searchGlyph, color);
            g_globalUtils.ScaleImagesByDPI(searchGlyph);
        }
        searchGlyphColor = color;
    }
    searchGlyph.DrawInRect(pDC, CRect(rect.left, rect.top, rect.left + side, rect.bottom), 0, ImageAlignHorzCenter,
                           ImageAlignVertCenter, CRect(), 255);
}

// Paints the element as a row of a command list: image, label and a small sample of its box at the
// right. The element's rectangles and disabled state are swapped for the drawing and restored
// afterwards.
void CLxRibbonEdit::DrawOnList(CDC* pDC, CString label, int imageWidth, CRect listRect, BOOL, BOOL)
{
    const BOOL savedDisabled = disabled;
    disabled = FALSE;
    const CSize image = GetImageSize(FALSE);
    if (image != CSize(0, 0)) {
        const CRect imageRect(CPoint(listRect.left + 1, listRect.CenterPoint().y - image.cy / 2), image);
        DrawImage(pDC, FALSE, imageRect);
    }
    CRect box = listRect;
    // The sample is twice as wide as the row is high: in a row 300 wide and 20 high it starts at
    // 260, and at 261 after the deflation.
    box.left = box.right - 2 * listRect.Height();
    box.DeflateRect(1, 1);
    CRect textRect = listRect;
    textRect.left += imageWidth;
    textRect.right = box.left;
    textRect.DeflateRect(g_globalUtils.ScaleByDPI(3), 0);
    pDC->DrawText(label, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    const CRect savedRect = rect;
    const CRect savedCommand = commandRect;
    rect = box;
    commandRect = box;
    commandRect.right = box.right - g_globalUtils.ScaleByDPI(15);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    look->FillRibbonButton(pDC, this);
    look->DrawRibbonButtonBorder(pDC, this);
    // The sample tells the two kinds apart: a drop-down arrow for an edit with a list, a text
    // cursor for a plain one.
    if (hasDropDown) {
        CLxToolbarComboBoxButton comboButton;
        comboButton.SetRibbonEdit(TRUE);
        look->DrawComboBorder(pDC, CRect(commandRect.right, box.top, box.right, box.bottom), FALSE, FALSE, FALSE,
                              &comboButton);
    } else {
        DrawTextCursorGlyph(pDC, box);
    }
    rect = savedRect;
    commandRect = savedCommand;
    disabled = savedDisabled;
}

BOOL CLxRibbonEdit::SetAccData(CWnd* host, AccessibilityData& accData)
{
    CLxRibbonButton::SetAccData(host, accData);
    accData.value = editText;
    // With the menu part highlighted the element is announced as a button, and the state set by
    // the base class is dropped; otherwise it is an editable text.
    if (IsMenuAreaHighlighted()) {
        accData.role = ROLE_SYSTEM_PUSHBUTTON;
        accData.state = 0;
    } else {
        accData.role = ROLE_SYSTEM_TEXT;
    }
    if (IsFocused())
        accData.state |= STATE_SYSTEM_FOCUSED;
    return TRUE;
}

void CLxRibbonEdit::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxRibbonButton::CopyFrom(source);
    auto* other = DYNAMIC_DOWNCAST(CLxRibbonEdit, const_cast<CLxBaseRibbonElement*>(&source));
    if (other == nullptr)
        return;
    editText = other->editText;
    // The windows are destroyed rather than copied. Alignment, buttons and text limit are applied
    // when windows are created, so the next layout builds them from the values copied here.
    DestroyChildWindow();
    width = other->width;
    widthInListMode = other->widthInListMode;
    hasSpinButtons = other->hasSpinButtons;
    hasDropDown = other->hasDropDown;
    spinMin = other->spinMin;
    spinMax = other->spinMax;
    textAlign = other->textAlign;
    labelPartWidth = other->labelPartWidth;
    hasClearButton = other->hasClearButton;
    prompt = other->prompt;
    other->emptyImage.CopyTo(emptyImage);
    widthUnscaled = other->widthUnscaled;
    autoComplete = other->autoComplete;
    textLimit = other->textLimit;
}

// ---- Rich edit window ----

// The rich edit's accessible object: the system's, with the element's texts and the editable-text role for the
// window itself; other children are not answered.
class CLxRibbonEditAccessible final : public CLxForwardingAccessible {
public:
    // The system's object answers what is not overridden here. Clients are handed the proxy
    // instead of this object, which lets this one be deleted while they still hold a reference.
    explicit CLxRibbonEditAccessible(CLxRibbonEditCtrl& edit) : edit(edit)
    {
        ::CreateStdAccessibleObject(edit.GetSafeHwnd(), OBJID_CLIENT, IID_IAccessible,
                                    reinterpret_cast<void**>(&m_forwardTo));
        proxy = new CLxAccessibleProxy(this, TRUE);
    }
    ~CLxRibbonEditAccessible() override
    {
        // Clients that still hold the object get RPC_E_DISCONNECTED from now on.
        proxy->Detach();
        proxy->Release();
    }
    CLxRibbonEditAccessible(const CLxRibbonEditAccessible&) = delete;
    CLxRibbonEditAccessible& operator=(const CLxRibbonEditAccessible&) = delete;

    LRESULT GetObjectResult(WPARAM wParam) { return ::LresultFromObject(IID_IAccessible, wParam, proxy); }

    HRESULT get_accName(VARIANT child, BSTR* name) override
    {
        return Text(child, name, [](const AccessibilityData& data) { return data.name; });
    }
    HRESULT get_accValue(VARIANT child, BSTR* value) override
    {
        return Text(child, value, [](const AccessibilityData& data) { return data.value; });
    }
    HRESULT get_accDescription(VARIANT child, BSTR* description) override
    {
        return Text(child, description, [](const AccessibilityData& data) { return data.description; });
    }
    HRESULT get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return Text(child, shortcut, [](const AccessibilityData& data) { return data.keyboardShortcut; });
    }
    HRESULT get_accRole(VARIANT child, VARIANT* role) override
    {
        if (role == nullptr)
            return E_INVALIDARG;
        if (!IsSelf(child))
            return S_FALSE;
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_TEXT;
        return S_OK;
    }

private:
    static BOOL IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
    template <typename Field>
    HRESULT Text(const VARIANT& child, BSTR* out, Field field)
    {
        if (out == nullptr)
            return E_INVALIDARG;
        *out = nullptr;
        if (!IsSelf(child))
            return S_FALSE;
        // The data is asked from the element on each call, so a client gets the current name and
        // value and not those of the time it connected.
        AccessibilityData data;
        edit.owner->SetAccData(edit.GetParent(), data);
        *out = LxAllocAccessibleString(field(data));
        return S_OK;
    }

    // Held by reference: the edit window deletes this object on WM_DESTROY and so outlives it.
    CLxRibbonEditCtrl& edit;
    CLxAccessibleProxy* proxy = nullptr;
};

CLxRibbonEditCtrl::~CLxRibbonEditCtrl()
{
    delete accessible;
}

LRESULT CLxRibbonEditCtrl::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // Object ids are negative 32-bit values. The cast drops the upper half of a 64-bit lParam,
    // which may not carry the sign.
    if (static_cast<LONG>(lParam) != OBJID_CLIENT)
        return CRichEditCtrl::WindowProc(WM_GETOBJECT, wParam, lParam);
    // Created at the first request, so an edit that no accessibility client asks for goes without
    // one.
    if (accessible == nullptr)
        accessible = new CLxRibbonEditAccessible(*this);
    return accessible->GetObjectResult(wParam);
}

BOOL CLxRibbonEditCtrl::CreateEdit(DWORD style, CWnd* parent, UINT controlId)
{
    return Create(style, CRect(), parent, controlId);
}

// Ends editing and, when notifyOnKillFocus is set, commits the text. It is also called directly by
// the up-down control, whose press has to commit a value that is still being typed.
void CLxRibbonEditCtrl::OnFocusLost(HWND newFocus)
{
    if (owner == nullptr)
        return;
    // A search text is not kept. It is emptied before the text is read below, so what gets stored
    // and committed is the empty text.
    if (owner->IsSearchMode()) {
        SetWindowText(L"");
        CloseCommandsMenu();
    }
    owner->isEditing = FALSE;
    owner->Redraw();
    SetSel(0, 0);
    CString current;
    GetWindowText(current);
    // The text left behind becomes the one that Escape goes back to.
    textOnFocus = current;
    owner->editText = current;
    // The copies follow now when the focus goes back to the popup menu that holds the edit.
    if (owner->autoComplete || (newFocus != nullptr && ::IsChild(newFocus, m_hWnd) && IsInActiveMenu()))
        owner->SetEditText(current);
    // Clicking the clear button is still part of editing: the focus returns to the edit with that
    // click, so nothing is committed on the way.
    const BOOL toClearButton = owner->clearButton != nullptr && newFocus == owner->clearButton->GetSafeHwnd();
    if (owner->notifyOnKillFocus && !toClearButton) {
        owner->Commit(current, 2);
        // Armed again after the command has run, whatever happened to the flag meanwhile.
        owner->notifyOnKillFocus = TRUE;
    }
}

// True only when the topmost popup itself holds the panel menu bar with this edit; a submenu
// opened above that popup makes it false.
BOOL CLxRibbonEditCtrl::IsInActiveMenu() const
{
    CWnd* menuBar = owner->parentMenuBar;
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    return menuBar != nullptr && menu != nullptr && menuBar->GetSafeHwnd() != nullptr && menuBar->GetParent() == menu;
}

void CLxRibbonEditCtrl::CloseCommandsMenu()
{
    // The search results may have a submenu open, so the search goes from the active menu up
    // through its parents. The close is posted and the menu is still there when this returns.
    for (CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu(); menu != nullptr; menu = menu->GetParentPopupMenu()) {
        if (menu->IsKindOf(RUNTIME_CLASS(CLxCommandsMenu))) {
            menu->PostMessage(WM_CLOSE);
            return;
        }
    }
}

void CLxRibbonEditCtrl::ShowContextMenu(CPoint screen)
{
    // Over an open popup menu only an edit that sits in it has a menu; that popup stays open beneath it.
    CLxPopupMenu* open = CLxPopupMenu::GetActiveMenu();
    if (open != nullptr && !IsInActiveMenu())
        return;
    CLxRibbonBar* bar = owner->parentMenuBar != nullptr ? owner->parentMenuBar->GetRibbonBar()
                                                        : DYNAMIC_DOWNCAST(CLxRibbonBar, owner->GetOwnerBarWnd());
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    // The menu key sends -1, -1 instead of a position; the menu then opens at the lower left
    // corner of the edit.
    if (screen == CPoint(-1, -1)) {
        CRect window;
        GetWindowRect(window);
        screen = CPoint(window.left, window.bottom);
    }
    // A command chosen from the menu can destroy the edit or the popup. Only handles are trusted
    // afterwards, and no member is touched once the edit's window is gone.
    const HWND self = m_hWnd;
    const HWND openWnd = open != nullptr ? open->GetSafeHwnd() : nullptr;
    CLxContextMenuManager* manager = CLxContextMenuManager::Instance;
    const BOOL marked = open != nullptr && manager != nullptr;
    if (marked)
        manager->keepActiveMenuOpen = TRUE;
    // Makes PreTranslateMessage leave the edit's own keys and clicks alone while the menu is up.
    inContextMenu = TRUE;
    bar->ShowEditContextMenu(this, screen);
    // The manager may have been replaced or removed while the menu was open, so the flag is reset
    // only on the same one.
    if (marked && CLxContextMenuManager::Instance == manager)
        manager->keepActiveMenuOpen = FALSE;
    if (!::IsWindow(self))
        return;
    inContextMenu = FALSE;
    // The popup that holds the edit takes the keyboard again.
    if (openWnd != nullptr && ::IsWindow(openWnd) && CWnd::FromHandlePermanent(openWnd) == open)
        CLxPopupMenu::ActiveMenu = open;
}

// Returns TRUE when the key was an editing shortcut and has been carried out. AltGr is reported as
// Ctrl with the right Alt key, so Ctrl does not count while that Alt key is down; otherwise
// characters typed with AltGr would be taken for shortcuts.
BOOL CLxRibbonEditCtrl::OnClipboardKey(UINT key)
{
    // Handled here before the frame's accelerators can turn them into the document's commands.
    const BOOL ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0 && (::GetKeyState(VK_RMENU) & 0x8000) == 0;
    const BOOL shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    UINT message = 0;
    if (ctrl && key == 'A') {
        SetSel(0, -1);
        return TRUE;
    }
    if (ctrl && key == 'Z')
        message = EM_UNDO;
    else if ((ctrl && key == 'C') || (ctrl && key == VK_INSERT))
        message = WM_COPY;
    else if ((ctrl && key == 'V') || (shift && key == VK_INSERT))
        message = WM_PASTE;
    else if ((ctrl && key == 'X') || (shift && key == VK_DELETE))
        message = WM_CUT;
    if (message == 0)
        return FALSE;
    SendMessage(message);
    // Updates the stored text and the clear button at once after a paste or cut.
    if ((message == WM_PASTE || message == WM_CUT) && owner->hasClearButton)
        OnTextChanged();
    return TRUE;
}

// The common end of typing, pasting and setting the window text: the element takes the text first,
// then the clear button and OnEditChange react to it. The copies and the command wait for Commit.
void CLxRibbonEditCtrl::OnTextChanged()
{
    GetWindowText(owner->editText);
    if (owner->hasClearButton && IsWindowVisible())
        owner->UpdateClearButton();
    owner->OnEditChange();
}

BOOL CLxRibbonEditCtrl::OnEnterKey()
{
    if (owner->IsDroppedDown())
        owner->ClosePopupMenu();
    CString current;
    GetWindowText(current);
    // Kept for the check after Commit, as this object may no longer exist by then.
    const HWND self = m_hWnd;
    owner->Commit(current, 1);
    // The command may have closed the menu that held the edit.
    if (!::IsWindow(self))
        return TRUE;
    // An edit in the open popup menu closes it; posted, as the edit is still in use here.
    if (IsInActiveMenu()) {
        // The text has just been committed. Without this, the loss of focus caused by closing the
        // menu would commit it a second time.
        owner->notifyOnKillFocus = FALSE;
        CLxPopupMenu::GetActiveMenu()->PostMessage(WM_CLOSE);
        return TRUE;
    }
    // Without a frame to take the focus the key goes on, to a dialog's default button for one.
    CFrameWnd* frame = GetTopLevelFrame();
    if (frame == nullptr)
        return FALSE;
    // Moving the focus to the frame would likewise commit again.
    owner->notifyOnKillFocus = FALSE;
    frame->SetFocus();
    return TRUE;
}

BOOL CLxRibbonEditCtrl::OnEscapeKey(CLxPopupMenu* menu)
{
    // Posted: the open menu may be the one that holds this edit.
    if ((owner->IsDroppedDown() || owner->IsSearchMode()) && menu != nullptr) {
        menu->PostMessage(WM_CLOSE);
        return TRUE;
    }
    // A list is open but no menu was found to close: the key goes on and the typed text stays.
    if (owner->IsDroppedDown())
        return FALSE;
    // Puts back the text noted when the edit received the focus, in the window as well as in the
    // element and its copies.
    SetWindowText(textOnFocus);
    owner->SetEditText(textOnFocus);
    if (CFrameWnd* frame = GetTopLevelFrame()) {
        // The focus loss that follows would commit the text just put back.
        owner->notifyOnKillFocus = FALSE;
        frame->SetFocus();
        return TRUE;
    }
    return FALSE;
}

// Returns TRUE when the key is used up and must not reach the rich edit. The element is asked
// first, then the editing shortcuts, and after them the keys for lists, menus and completion.
BOOL CLxRibbonEditCtrl::OnKeyDown(UINT key)
{
    if (owner->OnProcessKey(key))
        return TRUE;
    if (OnClipboardKey(key))
        return TRUE;
    CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
    const BOOL searching = owner->IsSearchMode();
    switch (key) {
    // Tab is swallowed unless the element has the ribbon's keyboard focus; then it goes on.
    case VK_TAB: return !owner->IsFocused();
    case VK_RETURN:
        // The open commands menu runs the chosen result itself.
        if (searching && menu != nullptr && menu->IsKindOf(RUNTIME_CLASS(CLxCommandsMenu)))
            return TRUE;
        // An open list with a current item chooses that item instead of taking the typed text.
        if (owner->IsDroppedDown()) {
            auto* list = DYNAMIC_DOWNCAST(CLxDropDownListPopup, owner->popupMenu);
            // Without a highlighted row the list has nothing to choose, so Enter falls through to
            // the typed text.
            if (list != nullptr && ::IsWindow(list->GetSafeHwnd()) && list->GetHighlightedItem() >= 0)
                return PassKeyToMenu(list, key);
        }
        return OnEnterKey();
    case VK_ESCAPE: return OnEscapeKey(menu);
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    // These keys move the cursor in an ordinary edit. Only while searching do they go to the menu,
    // and without an open menu they still move the cursor.
    case VK_RIGHT: return searching && PassKeyToMenu(menu, key);
    case VK_DOWN:
        // The first press opens the list; with the list open, the same key moves through it.
        if (owner->hasDropDown && !owner->IsDroppedDown()) {
            owner->DropDownList();
            return TRUE;
        }
        return (owner->IsDroppedDown() || searching) && PassKeyToMenu(menu, key);
    case VK_UP:
    case VK_PRIOR:
    case VK_NEXT: return (owner->IsDroppedDown() || searching) && PassKeyToMenu(menu, key);
    case VK_F4:
        if (owner->hasDropDown && !owner->IsDroppedDown()) {
            owner->DropDownList();
            return TRUE;
        }
        // F4 closes what it opened. The close is posted, as the menu may still be handling the
        // key.
        if (owner->IsDroppedDown() && menu != nullptr) {
            menu->PostMessage(WM_CLOSE);
            return TRUE;
        }
        return FALSE;
    default: return owner->autoComplete && OnCompletionKey(key);
    }
}

BOOL CLxRibbonEditCtrl::OnCompletionKey(UINT key)
{
    BYTE keyboard[256] = {};
    ::GetKeyboardState(keyboard);
    WCHAR typed[3] = {};
    // Goes on only when the key yields exactly one character. Arrow and function keys yield none,
    // and a dead key returns a negative count.
    if (::ToUnicodeEx(key, ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC), keyboard, typed, 2, 0, ::GetKeyboardLayout(0)) != 1)
        return FALSE;
    CHARRANGE selection = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    // The end of an earlier completion is still selected, so what the user really typed ends where
    // the selection starts.
    const long start = selection.cpMin;
    if (start < 0)
        return FALSE;
    CString text;
    GetWindowText(text);
    // With "Arial" shown and "ial" selected the start is 2, so typing i gives the prefix "Ari".
    const CString prefix = text.Left(static_cast<int>(start)) + typed[0];
    CString completion;
    if (owner->FindAutoComplete(prefix, completion) < 0)
        return FALSE;
    // The completed text is the element's own until the value is committed; the copies follow then.
    owner->isSyncing = TRUE;
    SetWindowText(completion);
    owner->SetEditText(completion);
    owner->isSyncing = FALSE;
    // Selects what was added after the typed character, "al" in that case, so that the next key
    // replaces it.
    SetSel(start + 1, -1);
    return TRUE;
}

// TRUE means only that there was a menu to take the key, not that the menu did something with it.
BOOL CLxRibbonEditCtrl::PassKeyToMenu(CLxPopupMenu* menu, UINT key)
{
    if (menu == nullptr)
        return FALSE;
    menu->SendMessage(WM_KEYDOWN, key, 0);
    return TRUE;
}

BOOL CLxRibbonEditCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (owner == nullptr)
        return CRichEditCtrl::PreTranslateMessage(pMsg);
    if (pMsg->message == WM_ERASEBKGND)
        return TRUE;
    // A disabled edit, or one with its context menu open, behaves like a plain rich edit.
    if (inContextMenu || owner->IsDisabled())
        return CRichEditCtrl::PreTranslateMessage(pMsg);
    // TRUE ends the message here, before it is translated into a character or reaches the rich
    // edit.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && OnKeyDown(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    if (pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == m_hWnd && OnPointerMove(*pMsg))
        return TRUE;
    // Applies only until the edit is in use; later clicks place the cursor as usual.
    if (pMsg->message == WM_LBUTTONDOWN && pMsg->hwnd == m_hWnd && !owner->isEditing) {
        // The first click selects the whole text; it stays selected unless another menu takes the click.
        owner->OnSetFocus(TRUE);
        CLxPopupMenu* menu = CLxPopupMenu::GetActiveMenu();
        CWnd* menuBar = owner->parentMenuBar;
        const BOOL otherMenu = menu != nullptr && (menuBar == nullptr || menuBar->GetParent() != menu);
        // Swallowing the click keeps the rich edit from replacing the selection with a cursor.
        // With another menu open, or in list layout, the click goes on and does so.
        if (!otherMenu && !owner->listModeLayout)
            return TRUE;
    }
    // No branch for a click addressed to another window: pre-translation walks from the target up its parents, and
    // this window has no children, so it never sees one. Such a click leaves editing through the focus loss or the
    // panel menu bar's click-outside handling.
    return CRichEditCtrl::PreTranslateMessage(pMsg);
}

BOOL CLxRibbonEditCtrl::OnPointerMove(const MSG& msg)
{
    // A drag does not select text in an edit that is not being typed in.
    if ((msg.wParam & MK_LBUTTON) != 0 && ::GetFocus() != m_hWnd)
        return TRUE;
    // Windows reports the pointer's leaving once per request, so tracking is asked for again after
    // each WM_MOUSELEAVE.
    if (!trackingMouseLeave) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        trackingMouseLeave = ::TrackMouseEvent(&track);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    if (!hot) {
        hot = TRUE;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // The window that shows the element hears of the pointer too (its highlight and tooltip follow).
        CWnd* parent = owner->GetParentWnd();
        if (parent != nullptr && parent->GetSafeHwnd() != nullptr) {
            // The point is relative to the edit and has to be converted before the parent can use
            // it to find the element.
            CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            ::MapWindowPoints(m_hWnd, parent->GetSafeHwnd(), &point, 1);
            parent->SendMessage(WM_MOUSEMOVE, msg.wParam, MAKELPARAM(point.x, point.y));
        }
    }
    return FALSE;
}

CToolTipCtrl* CLxRibbonEditCtrl::HoldingToolTip()
{
    CWnd* parent = GetParent();
    if (auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, parent))
        return bar->GetToolTip();
    if (auto* menuBar = DYNAMIC_DOWNCAST(CLxRibbonPanelMenuBar, parent))
        return menuBar->GetToolTip();
    return nullptr;
}

// Does nothing when the window holding the edit offers no tooltip control. Removing the tool
// before adding it keeps repeated calls from entering it twice.
void CLxRibbonEditCtrl::RegisterToolTip(BOOL add)
{
    CToolTipCtrl* tip = GetSafeHwnd() != nullptr ? HoldingToolTip() : nullptr;
    if (tip == nullptr || tip->GetSafeHwnd() == nullptr)
        return;
    // The holding window answers the text request for the element under the pointer.
    tip->DelTool(this);
    if (add)
        tip->AddTool(this, LPSTR_TEXTCALLBACK);
}

void CLxRibbonEditCtrl::PaintPrompt()
{
    // The paint DC also validates the window, which is why WM_PAINT can return 0 afterwards
    // without calling the rich edit.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    const BOOL isHot = owner->IsHighlighted() || owner->IsDroppedDown() || owner->IsFocused() || hot;
    CLxRibbonPanel* panel = owner->GetParentPanel();
    const BOOL panelHot = panel != nullptr && panel->isHighlighted;
    dc.FillSolidRect(client, look->GetRibbonEditBackgroundColor(owner, isHot, panelHot, FALSE));
    CFont* font = GetFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    dc.SetTextColor(look->GetRibbonEditPromptColor(owner, isHot, FALSE));
    dc.SetBkMode(TRANSPARENT);
    client.DeflateRect(owner->GetHorizontalMargin() + 1, 0);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if (owner->textAlign == 1)
        format |= DT_CENTER;
    else if (owner->textAlign == 2)
        format |= DT_RIGHT;
    owner->DoDrawText(&dc, owner->prompt, client, format);
    if (old != nullptr)
        dc.SelectObject(old);
}

LRESULT CLxRibbonEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (owner == nullptr)
        return CRichEditCtrl::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_SETFOCUS: {
        // The rich edit handles the focus first. After that the element counts as being edited,
        // loss of focus commits again, and the present text is noted for Escape.
        const LRESULT result = CRichEditCtrl::WindowProc(message, wParam, lParam);
        owner->isEditing = TRUE;
        owner->notifyOnKillFocus = TRUE;
        owner->Redraw();
        GetWindowText(textOnFocus);
        return result;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = CRichEditCtrl::WindowProc(message, wParam, lParam);
        OnFocusLost(reinterpret_cast<HWND>(wParam));
        return result;
    }
    case WM_PAINT: {
        CLxVisualManager* look = CLxVisualManager::GetInstance();
        const BOOL isHot = owner->IsHighlighted() || owner->IsDroppedDown() || owner->IsFocused() || hot;
        const BOOL off = !IsWindowEnabled();
        CLxRibbonPanel* panel = owner->GetParentPanel();
        const BOOL panelHot = panel != nullptr && panel->isHighlighted;
        const COLORREF textColor = look->GetRibbonEditDisabledTextColor(owner, isHot, off);
        // The colour is applied only when it differs from the last one, so the text is not
        // reformatted with each paint.
        if (textColor != owner->editTextColor) {
            CHARFORMAT2W format = {};
            format.dwMask = CFM_COLOR;
            if (textColor == (COLORREF)-1)
                format.dwEffects = CFE_AUTOCOLOR;
            else
                format.crTextColor = textColor;
            SetCharFormatAll(format);
            owner->editTextColor = textColor;
        }
        // The prompt shows only in an empty, enabled edit that is not being typed in; otherwise
        // the rich edit paints itself on the look's background.
        if (owner->prompt.IsEmpty() || !owner->editText.IsEmpty() || owner->isEditing || off) {
            SetBackgroundColor(FALSE, look->GetRibbonEditBackgroundColor(owner, isHot, panelHot, off));
            const LRESULT result = CRichEditCtrl::WindowProc(message, wParam, lParam);
            MakeOpaqueOnGlass();
            return result;
        }
        PaintPrompt();
        MakeOpaqueOnGlass();
        return 0;
    }
    case WM_DESTROY:
        // Done while the window still exists, since both the tooltip entry and the accessible
        // object refer to it.
        RegisterToolTip(FALSE);
        delete accessible;
        accessible = nullptr;
        break;
    case WM_GETOBJECT: return OnGetObject(wParam, lParam);
    case WM_CONTEXTMENU: ShowContextMenu(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))); return 0;
    case WM_ENABLE:
        // Disabling only changes the background to the look's disabled colour; the message is kept
        // from the rich edit, which would apply its own disabled appearance.
        if (!wParam) {
            SetBackgroundColor(
                FALSE, CLxVisualManager::GetInstance()->GetRibbonEditBackgroundColor(owner, FALSE, FALSE, TRUE));
            return 0;
        }
        break;
    case WM_MOUSELEAVE:
        trackingMouseLeave = FALSE;
        if (hot) {
            hot = FALSE;
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        // The parent was told of the pointer's arrival in OnPointerMove and has to hear of its
        // leaving too, or its highlight would stay.
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_MOUSELEAVE);
        break;
    default: break;
    }
    return CRichEditCtrl::WindowProc(message, wParam, lParam);
}

BOOL CLxRibbonEditCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The notification goes to the parent, which reflects it here. TRUE marks it as handled, so
    // the parent does not process it further.
    if (owner != nullptr && message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        OnTextChanged();
        return TRUE;
    }
    return CRichEditCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- Up-down control ----

BOOL CLxRibbonEdit::IsTextFieldOnGlass()
{
    auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, GetParentWnd());
    if (bar == nullptr || !bar->glassFlags[0])
        return FALSE;
    // Two places can lie on glass: the caption, which holds the quick access copies, and the part
    // covered by the second glass flag, for an element marked as an accessible child.
    return (isQuickAccessCopy && bar->captionOnGlass && bar->captionShown) || (accessibleChild && bar->glassFlags[1]);
}

void CLxRibbonEditCtrl::MakeOpaqueOnGlass()
{
    if (!owner->IsTextFieldOnGlass())
        return;
    CClientDC dc(this);
    CRect client;
    GetClientRect(client);
    // GDI drawing leaves the alpha channel at 0, which glass shows as transparent, so alpha is set
    // to full after painting.
    CLxDrawManager(dc).FillAlpha(client, 255);
}

BOOL CLxRibbonSpinButtonCtrl::IsParentOnGlass() const
{
    auto* bar = DYNAMIC_DOWNCAST(CLxRibbonBar, GetParent());
    return bar != nullptr && bar->captionOnGlass && bar->captionShown && bar->glassFlags[0];
}

void CLxRibbonSpinButtonCtrl::OnDraw(CDC* pDC)
{
    if (onGlass && IsParentOnGlass()) {
        // Lives until the return, so it covers the whole of the base class's drawing.
        CLxDrawOnGlass glass(TRUE);
        CLxSpinButtonCtrl::OnDraw(pDC);
        return;
    }
    CLxSpinButtonCtrl::OnDraw(pDC);
}

BOOL CLxRibbonSpinButtonCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN && pMsg->hwnd == m_hWnd) {
        // A value being typed is committed before the step.
        auto* typing = DYNAMIC_DOWNCAST(CLxRibbonEditCtrl, CWnd::FromHandlePermanent(::GetFocus()));
        if (typing != nullptr)
            typing->OnFocusLost(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY)));
    }
    return CLxSpinButtonCtrl::PreTranslateMessage(pMsg);
}

LRESULT CLxRibbonSpinButtonCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kSpinCommitMessage) {
        HWND buddy = reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY));
        if (buddy != nullptr) {
            CString value;
            // By now the control has written the stepped number into the edit, so the window text
            // is the new value.
            CWnd::FromHandle(buddy)->GetWindowText(value);
            owner.Commit(value, 3);
        }
        return 0;
    }
    return CLxSpinButtonCtrl::WindowProc(message, wParam, lParam);
}

// UDN_DELTAPOS arrives before the number changes. OnSpin may adjust the step first; the commit
// message is posted and so runs after the control has updated the edit.
BOOL CLxRibbonSpinButtonCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == UDN_DELTAPOS) {
        if (SendMessage(UDM_GETBUDDY) != 0) {
            owner.OnSpin(reinterpret_cast<NMUPDOWN*>(lParam));
            PostMessage(kSpinCommitMessage);
        }
        // Zero lets the control go through with the step.
        if (pResult != nullptr)
            *pResult = 0;
        return TRUE;
    }
    return CLxSpinButtonCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- Clear button ----

void CLxClearButton::OnFillBackground(CDC* dc, const CRect& rect)
{
    // Highlighted while the edit box has the keyboard focus, as under the pointer.
    const BOOL wasHot = hot;
    if (owner.editWnd != nullptr && owner.editWnd->GetSafeHwnd() != nullptr &&
        ::GetFocus() == owner.editWnd->GetSafeHwnd())
        hot = TRUE;
    CLxVisualManager::GetInstance()->DrawEditClearButton(dc, this, rect);
    hot = wasHot;
}

BOOL CLxClearButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        // The focus returns to the edit first, so typing can go on at once. Only SetEditText
        // follows: the text and its copies are emptied, but no command is sent from here.
        if (owner.editWnd != nullptr && owner.editWnd->GetSafeHwnd() != nullptr)
            owner.editWnd->SetFocus();
        owner.SetEditText(L"");
        owner.UpdateClearButton();
        return TRUE;
    }
    return CLxButton::OnChildNotify(message, wParam, lParam, pResult);
}
