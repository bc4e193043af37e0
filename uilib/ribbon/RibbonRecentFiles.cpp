// The application menu's recent files list: filling it from the pinned and recent files, its entries with their
// pins, and its heading.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonRecentFiles.h"

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/Workspace.h"
#include "uilib/ribbon/RibbonBar.h"
#include "uilib/ribbon/RibbonPanelMenu.h"
#include "uilib/visual/VisualManager.h"

#include <algorithm>

// Shows the pinned and recent files as numbered entries under a heading. The first layout with no
// members fills the list, so members stay as they are, even when pins change, until the list is
// emptied or filled again. An entry keeps its full path in its tool tip, and opening, pinning and
// the duplicate check read it from there. A recent file opens through a command id made from its
// index, a pinned one by its path. Drawing an entry also records where its number ends, which the
// key tip uses later.
IMPLEMENT_DYNCREATE(CLxRecentFileButton, CLxRibbonButton)
IMPLEMENT_DYNCREATE(CLxRecentFileLabel, CLxRibbonLabel)
IMPLEMENT_DYNCREATE(CLxRibbonRecentFilesList, CLxRibbonButtonsGroup)

namespace {

// Recent file i gets this id plus i, where i is its index in the application's recent list and not
// its place on screen.
constexpr UINT kFirstRecentFileCommand = 0xE110;
// Shared by the pinned entries, so the id cannot tell them apart: NotifyCommand recognises it and
// opens the entry's path instead.
constexpr UINT kPinnedFileCommand = static_cast<UINT>(-2);
constexpr UINT kPinTipString = 17238;
constexpr UINT kUnpinTipString = 17239;

// Null for an element outside a category, so callers must test the result.
CLxRibbonBar* RecentFilesBar(CLxBaseRibbonElement* element)
{
    CLxRibbonCategory* category = element->GetParentCategory();
    return category != nullptr ? category->GetRibbonBar() : nullptr;
}

} // namespace

// ---- Entry ----

CString CLxRecentFileButton::GetToolTipText()
{
    // The tool tip is the path; the pin's own hint replaces it only while the pin area is
    // highlighted.
    if (!hasPin || !IsMenuAreaHighlighted())
        return toolTip;
    CString tip;
    tip.LoadString(isPinned ? kUnpinTipString : kPinTipString);
    return tip;
}

CSize CLxRecentFileButton::GetRegularSize(CDC* pDC)
{
    const int width = CLxRibbonButton::GetRegularSize(pDC).cx;
    return CSize(width, defaultCommandMode ? 100 : g_globalUiData.textHeight + 7);
}

void CLxRecentFileButton::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxRibbonButton::CopyFrom(source);
    if (auto* entry = DYNAMIC_DOWNCAST(CLxRecentFileButton, const_cast<CLxBaseRibbonElement*>(&source))) {
        hasPin = entry->hasPin;
        isPinned = entry->isPinned;
    }
}

// The base draws in a rectangle one pixel smaller on each side. The full one must come back
// afterwards, because the layout works with it.
void CLxRecentFileButton::Draw(CDC* pDC)
{
    const CRect saved = rect;
    rect.DeflateRect(1, 1);
    CLxRibbonButton::Draw(pDC);
    rect = saved;
}

int CLxRecentFileButton::DoDrawText(CDC* pDC, const CString& drawText, CRect textRect, UINT format, COLORREF color)
{
    // The inset comes first, so the recorded number position includes it. With rect.left 1,
    // textRect.left 5 and a number 14 wide, the text starts at 12 and m_numberRight becomes 12 - 1
    // + 14 = 25. Taking off the width of menuRect ends the text before the pin.
    textRect.DeflateRect(7, 0);
    textRect.right -= menuRect.Width();
    m_numberRight = textRect.left - rect.left + NumberWidth(pDC, drawText);
    return CLxRibbonButton::DoDrawText(pDC, drawText, textRect, format, color);
}

CRect CLxRecentFileButton::GetKeyTipRect(CDC* pDC, BOOL forMenu)
{
    const CSize tip = GetKeyTipSize(pDC);
    if (forMenu || tip == CSize(0, 0) || rect.IsRectEmpty())
        return CLxRibbonButton::GetKeyTipRect(pDC, forMenu);
    // Not drawn yet: the text starts past the frame and the inset of DoDrawText.
    const int numberRight = m_numberRight > 0 ? m_numberRight : 8 + NumberWidth(pDC, text);
    // The tip's right edge meets the end of the number: with rect.left 10, numberRight 25 and a
    // tip 16 wide, it spans 19 to 35.
    return CRect(CPoint(rect.left + numberRight - tip.cx, rect.CenterPoint().y - tip.cy / 2), tip);
}

int CLxRecentFileButton::NumberWidth(CDC* pDC, const CString& entryText)
{
    const CString shown = LxRibbonRemoveMnemonics(entryText);
    const int space = shown.Find(L' ');
    // Only digits before the first space count as a number: "1 a.txt" gives the width of "1 ",
    // while "notes 2.txt" gives 0.
    if (space <= 0 || shown.Left(space).SpanIncluding(L"0123456789").GetLength() != space)
        return 0;
    return pDC->GetTextExtent(shown.Left(space + 1)).cx;
}

// A press on the pin is swallowed, so the base never starts a press that would open the file. The
// pin acts on release, in OnLButtonUp.
void CLxRecentFileButton::OnLButtonDown(CPoint point)
{
    if (IsOnPin(point))
        return;
    CLxRibbonButton::OnLButtonDown(point);
}

void CLxRecentFileButton::OnLButtonUp(CPoint point)
{
    if (!IsOnPin(point)) {
        CLxRibbonButton::OnLButtonUp(point);
        return;
    }
    // The state flips before the redraw, so the new pin shows at once, and the workspace is then
    // given the new value. The entry keeps its place and its command id until the next FillList.
    isPinned = !isPinned;
    Redraw();
    if (CLxWorkspace* workspace = GetWorkspace())
        workspace->SetPinned(TRUE, GetPath(), isPinned);
}

int CLxRecentFileButton::GetDropDownImageWidth()
{
    // The pushed-in pin's width, so the entry keeps its layout when pinned or unpinned.
    return CLxVisualManager::GetInstance()->GetPinSize(TRUE).cx + 8;
}

BOOL CLxRecentFileButton::NotifyCommand(BOOL post)
{
    if (id != kPinnedFileCommand || AfxGetApp() == nullptr)
        return CLxRibbonButton::NotifyCommand(post);
    // The entry drops its hot and pressed state before the file opens.
    focused = pressed = highlighted = FALSE;
    CLxRibbonBar* bar = RecentFilesBar(this);
    // A posted command goes through the bar when there is one with an owner window; otherwise the
    // file opens at once. Both count as handled, whether or not the file could be opened.
    if (post && GetOwnerBarWnd() != nullptr && bar != nullptr)
        bar->OpenPinnedFile(GetPath());
    else
        AfxGetApp()->OpenDocumentFile(GetPath());
    return TRUE;
}

COLORREF CLxRecentFileButton::OnFillBackground(CDC* pDC)
{
    if (!hasPin)
        return CLxRibbonButton::OnFillBackground(pDC);
    BOOL dark = TRUE;
    const COLORREF color = CLxVisualManager::GetInstance()->FillRibbonMenuItem(pDC, this, dark);
    // Kept for OnDrawMenuArrow, which picks the pin's look from it, so the background has to be
    // filled before the pin is drawn.
    pinOnDarkBackground = dark;
    return color;
}

void CLxRecentFileButton::OnDrawBorder(CDC* pDC)
{
    if (hasPin)
        CLxVisualManager::GetInstance()->DrawRibbonMenuItemBorder(pDC, this);
    else
        CLxRibbonButton::OnDrawBorder(pDC);
}

void CLxRecentFileButton::OnDrawMenuArrow(CDC* pDC, CRect arrowRect)
{
    CLxVisualManager* look = CLxVisualManager::GetInstance();
    // The size follows the current state, while GetDropDownImageWidth always reserves the
    // pushed-in width; centring makes up for the difference.
    const CSize size = look->GetPinSize(isPinned);
    const CRect pin(CPoint(arrowRect.CenterPoint().x - size.cx / 2, arrowRect.CenterPoint().y - size.cy / 2), size);
    look->DrawPin(pDC, pin, isPinned, pinOnDarkBackground, IsHighlighted(), IsPressed(), IsDisabled());
}

// ---- Heading ----

CSize CLxRecentFileLabel::GetRegularSize(CDC* pDC)
{
    // The same height formula as an ordinary entry, so heading and rows line up.
    return CSize(CLxRibbonButton::GetRegularSize(pDC).cx, g_globalUiData.textHeight + 7);
}

void CLxRecentFileLabel::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty())
        return;
    CRect textRect = rect;
    textRect.DeflateRect(8, 0);
    CFont* old = pDC->SelectObject(&g_globalUiData.boldFont);
    DoDrawText(pDC, text, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SelectObject(old);
    if (parentMenuBar != nullptr) {
        CRect line = rect;
        line.top = line.bottom - 2;
        // A look may run a menu separator on to the menu's edge; the heading's line stays under the heading, inside
        // the frame around the list (issue 114, item 14: the 2007 looks' line ran through the list's frame).
        const int saved = pDC->SaveDC();
        pDC->IntersectClipRect(rect);
        CLxVisualManager::GetInstance()->DrawSeparator(pDC, parentMenuBar, line, FALSE);
        pDC->RestoreDC(saved);
    }
}

// ---- List ----

CLxRibbonRecentFilesList::CLxRibbonRecentFilesList(LPCTSTR label)
{
    text = label != nullptr ? label : L"";
}

CString CLxRibbonRecentFilesList::EntryText(int k, const CString& name)
{
    CString entry;
    // The ampersand marks the one character OnMenuKey compares. The tenth entry marks its 0, since
    // 1 already belongs to the first.
    if (k < 9)
        entry.Format(L"&%d %s", k + 1, static_cast<LPCTSTR>(name));
    else if (k == 9)
        entry.Format(L"1&0 %s", static_cast<LPCTSTR>(name));
    else
        entry = name;
    return entry;
}

void CLxRibbonRecentFilesList::FillList()
{
    RemoveAll();
    AddElement(new CLxRecentFileLabel(text));
    CString dir;
    // Called with no buffer, this returns the size needed including the closing null, or 0 on
    // failure.
    const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
    if (length > 0) {
        ::GetCurrentDirectoryW(length, dir.GetBuffer(static_cast<int>(length)));
        dir.ReleaseBuffer();
    }
    // A drive root ("C:\") already ends in a backslash; a second one would match no file and shorten no name.
    if (dir.Right(1) != L"\\")
        dir += L"\\";
    // Paths are compared in lower case but cut from their original spelling: with "C:\Work\"
    // current, "c:\work\Sub\a.txt" is shown as "Sub\a.txt".
    CString dirLower = dir;
    dirLower.MakeLower();
    // Commands of entries copied into a menu go to the frame of the bar, not to the popup.
    CLxRibbonBar* bar = RecentFilesBar(this);
    CWnd* target = bar != nullptr && bar->GetSafeHwnd() != nullptr ? bar->GetParent() : nullptr;
    // Counts the entries shown, across pinned and recent files. After two pinned files the first
    // recent one reads "&3 name", yet its command still uses index 0.
    int k = 0;
    CLxWorkspace* workspace = GetWorkspace();
    if (showPins && workspace != nullptr) {
        const CStringArray& pinned = workspace->GetPinnedItems(TRUE);
        for (INT_PTR i = 0; i < pinned.GetSize(); i++) {
            CString path = pinned[i];
            CString lower = path;
            lower.MakeLower();
            const CString name = lower.Find(dirLower) == 0 ? path.Mid(dir.GetLength()) : path;
            auto* entry = new CLxRecentFileButton;
            entry->SetText(EntryText(k++, name));
            entry->SetID(kPinnedFileCommand);
            entry->SetToolTipText(path);
            entry->hasPin = entry->isPinned = TRUE;
            entry->commandTarget = target;
            AddElement(entry);
        }
    }
    for (int i = 0; i < GetRecentFileCount(); i++) {
        CString name;
        GetRecentFileDisplayName(name, i, dir, dir.GetLength(), TRUE);
        if (name.IsEmpty())
            continue;
        const CString path = GetRecentFilePath(i);
        // A file already listed, pinned or recent, is not added twice, whatever its letter case.
        // It uses up no number, and later files keep their own index.
        BOOL listed = FALSE;
        for (INT_PTR m = 0; m < elements.GetSize() && !listed; m++)
            listed = elements[m]->toolTip.CompareNoCase(path) == 0;
        if (listed)
            continue;
        auto* entry = new CLxRecentFileButton;
        entry->SetText(EntryText(k++, name));
        entry->SetID(kFirstRecentFileCommand + static_cast<UINT>(i));
        entry->SetToolTipText(path);
        entry->hasPin = showPins;
        entry->commandTarget = target;
        AddElement(entry);
    }
    // The members are new, so the window is set again to reach them.
    if (parentWnd != nullptr)
        SetParentWnd(parentWnd);
}

CSize CLxRibbonRecentFilesList::GetRegularSize(CDC* pDC)
{
    // Two pixels above the first member, matching the start in OnBeforeLayout, and two below the
    // last. Three members 22 high give 70.
    int height = 4;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        elements[i]->CalcTextSize(pDC);
        height += elements[i]->GetSize(pDC).cy;
    }
    const double scale = g_globalUiData.dpiScale;
    return CSize(scale != 1.0 ? static_cast<int>(300 * scale) : 300, height);
}

void CLxRibbonRecentFilesList::OnBeforeLayout(CDC* pDC)
{
    if (elements.GetSize() == 0)
        FillList();
    int y = rect.top + 2;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        CLxBaseRibbonElement* member = elements[i];
        member->SetParentMenu(parentMenuBar);
        // The text must be measured before GetSize is asked.
        member->CalcTextSize(pDC);
        const CSize size = member->GetSize(pDC);
        member->rect = CRect(rect.left + 1, y, rect.right - 1, y + size.cy);
        member->OnBeforeLayout(pDC);
        // Read back after the member's own layout, so a rectangle it changed there moves the next
        // member too.
        y = member->rect.bottom;
    }
}

void CLxRibbonRecentFilesList::CopyFrom(const CLxBaseRibbonElement& source)
{
    CLxRibbonButtonsGroup::CopyFrom(source);
    // Without this a copy that fills itself would leave out the pinned files and the pins.
    if (auto* list = DYNAMIC_DOWNCAST(CLxRibbonRecentFilesList, const_cast<CLxBaseRibbonElement*>(&source)))
        showPins = list->showPins;
}

void CLxRibbonRecentFilesList::Draw(CDC* pDC)
{
    if (rect.IsRectEmpty())
        return;
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        if (!elements[i]->rect.IsRectEmpty())
            elements[i]->Draw(pDC);
    }
}

// The first enabled button whose marked character matches wins. The character is made upper case,
// so the key must be an upper case letter or a digit: '0' finds "1&0 name".
BOOL CLxRibbonRecentFilesList::OnMenuKey(UINT key)
{
    for (INT_PTR i = 0; i < elements.GetSize(); i++) {
        auto* button = DYNAMIC_DOWNCAST(CLxRibbonButton, elements[i]);
        if (button == nullptr || button->IsDisabled())
            continue;
        const int amp = button->text.Find(L'&');
        if (amp < 0 || amp + 1 >= button->text.GetLength())
            continue;
        CString letter = button->text.Mid(amp + 1, 1);
        letter.MakeUpper();
        if (letter[0] == static_cast<TCHAR>(key)) {
            button->OnClick(button->rect.TopLeft());
            return TRUE;
        }
    }
    return FALSE;
}
