// CLxRibbonButton: the white-glyph icon and the window list of an MDI frame.
#include "framework/Pch.h"
#include "uilib/ribbon/RibbonButton.h"

#include "uilib/foundation/GlobalUtils.h"
#include "uilib/foundation/ToolBarImages.h"
#include "uilib/frames/FrameImpl.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"
#include "uilib/ribbon/RibbonButtonsGroup.h"
#include "uilib/ribbon/RibbonCategory.h"
#include "uilib/ribbon/RibbonSeparator.h"

// ---- White-glyph icon ----

HICON CLxRibbonButton::CreateImageIcon()
{
    // A button with a source button leaves the whole answer to it and ignores its own icons and
    // image index.
    if (CLxRibbonButton* source = SourceButton())
        return source->CreateImageIcon();
    CLxToolBarImages strip;
    // Stays negative unless an image really reaches the strip, so one test below covers a missing
    // icon, an unusable strip and a failed AddIcon.
    int added = -1;
    if (smallIcon != nullptr || icon != nullptr) {
        const int side = g_globalUtils.ScaleByDPI(16);
        strip.SetImageSize(CSize(side, side));
        added = strip.AddIcon(smallIcon != nullptr ? smallIcon : icon, TRUE);
    } else if (smallImageIndex >= 0) {
        // The group's strip wins as soon as it holds any image. If smallImageIndex is out of range
        // there, the category's strip is not tried and the result is null.
        CLxToolBarImages* list = nullptr;
        if (parentGroup != nullptr && parentGroup->GetImages().GetCount() > 0)
            list = &parentGroup->GetImages();
        else if (parentCategory != nullptr)
            list = &parentCategory->GetSmallImages();
        // Only strips with an alpha channel give glyphs.
        if (list != nullptr && list->GetBitsPerPixel() == 32 && smallImageIndex < list->GetCount()) {
            // The extracted icon is only a carrier between the two strips and is destroyed once it
            // has been added.
            HICON one = list->ExtractIcon(smallImageIndex);
            if (one != nullptr) {
                strip.SetImageSize(list->GetImageSize());
                added = strip.AddIcon(one, TRUE);
                ::DestroyIcon(one);
            }
        }
    }
    if (added < 0 || !strip.ConvertToWhiteGlyphs())
        return nullptr;
    return strip.ExtractIcon(0);
}

// ---- Window list ----

void CLxRibbonButton::RebuildWindowsList()
{
    // Deletes from the end, so the window list must stay the last thing in subItems; entries
    // appended after it would be removed in its place.
    for (; windowsListCount > 0 && subItems.GetSize() > 0; windowsListCount--) {
        const INT_PTR last = subItems.GetSize() - 1;
        delete subItems[last];
        subItems.RemoveAt(last);
    }
    windowsListCount = 0;
    CWnd* owner = GetOwnerBarWnd();
    CFrameWnd* topFrame = owner != nullptr && owner->GetSafeHwnd() != nullptr ? owner->GetTopLevelFrame() : nullptr;
    // The old list is already gone here, so a button outside such a frame ends up with no window
    // entries.
    auto* frame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, topFrame);
    if (frame == nullptr)
        return;
    const int before = static_cast<int>(subItems.GetSize());
    BOOL full = AddWindowItems(frame);
    // A frame whose documents can be detached lists those of its other top-level frames too.
    if (frame->GetClientArea().m_bDetachingEnabled && !frame->IsDetached()) {
        // GetNext advances pos before the frame is tested, so skipped frames cannot stall the
        // loop. It ends early once the ninth label is used.
        for (POSITION pos = CLxFrameImpl::FrameList.GetHeadPosition(); pos != nullptr && !full;) {
            auto* other = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, CLxFrameImpl::FrameList.GetNext(pos));
            if (other != nullptr && other != frame && other->GetSafeHwnd() != nullptr)
                full = AddWindowItems(other);
        }
    }
    // Counts window entries only; the separator has a different id and entries from before this
    // rebuild are not visited.
    int items = 0;
    for (INT_PTR i = before; i < subItems.GetSize(); i++)
        items += subItems[i]->id == 0xFF00 ? 1 : 0;
    // At most nine windows are listed, so more than 8 means exactly nine. With eight, the dialog
    // command appears only if the frame always shows it.
    if (frame->m_nWindowsDialogCommand != 0 && (items > 8 || frame->m_bAlwaysShowWindowsDialog)) {
        auto* more = new CLxRibbonButton(frame->m_nWindowsDialogCommand, frame->m_strWindowsDialogText);
        more->inButtonMenu = TRUE;
        more->parentWnd = parentWnd;
        more->isWindowListItem = TRUE;
        subItems.Add(more);
        // Counted with the list so that the next rebuild removes this entry too.
        windowsListCount++;
    }
}

// Appends one entry for each eligible MDI child of the window. TRUE means the ninth label has been
// used and the caller must stop; FALSE leaves room for another frame's children and is also the
// answer for an unsuitable window.
BOOL CLxRibbonButton::AddWindowItems(CWnd* window)
{
    auto* frame = DYNAMIC_DOWNCAST(CLxMDIFrameWnd, window);
    if (frame == nullptr || frame->m_hWndMDIClient == nullptr)
        return FALSE;
    CMDIChildWnd* active = frame->MDIGetActive();
    // GetWindow walks the children in Z order from the top, so the windows listed first are the
    // topmost ones.
    HWND child = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD);
    for (; child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The permanent map holds only windows that have a lasting MFC object, so other children
        // of the client area give null and are skipped.
        auto* mdiChild = DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(child));
        if (mdiChild == nullptr || !mdiChild->CanShowOnTaskbarTabs())
            continue;
        // Zero means nothing has been listed in this rebuild, for any frame. The separator is
        // therefore placed once, before the first entry, and a separator already at the end is
        // reused.
        if (windowsListCount == 0) {
            const INT_PTR count = subItems.GetSize();
            if (count == 0 || !subItems[count - 1]->IsSeparator()) {
                auto* separator = new CLxRibbonSeparator(TRUE);
                separator->inButtonMenu = TRUE;
                subItems.Add(separator);
            }
            windowsListCount = 1;
        }
        CString title;
        mdiChild->GetWindowText(title);
        CString label;
        // The count doubles as the label number and runs on across frames. A second window titled
        // Report becomes "&2 Report", with the digit as its mnemonic.
        label.Format(L"&%d %s", windowsListCount, static_cast<LPCTSTR>(title));
        auto* item = new CLxRibbonButton;
        item->id = 0xFF00;
        item->text = label;
        item->data = reinterpret_cast<DWORD_PTR>(child);
        item->inButtonMenu = TRUE;
        item->parentWnd = parentWnd;
        item->isWindowListItem = TRUE;
        // No entry is checked while a detached frame is recorded as the last active one.
        item->checked = g_hwndLastActiveDetachedFrame == nullptr && active != nullptr && active->m_hWnd == child;
        subItems.Add(item);
        if (windowsListCount == 9)
            return TRUE;
        windowsListCount++;
    }
    return FALSE;
}
