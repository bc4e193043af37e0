// What tabbed docking panes ask of the tab windows: making one, its options and the wrapper panes of tabs.
#include "framework/Pch.h"
#include "uilib/frames/TabWnd.h"

#include "uilib/docking/DockingCBWrapper.h"
#include "uilib/docking/TabbedControlBar.h"
#include "uilib/frames/MDIChildWnd.h"
#include "uilib/frames/MDIFrameWnd.h"

namespace {

// Shared by every wrapper pane made below; a wrapped control bar's own bar style is added to it.
constexpr DWORD kWrapperStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr DWORD kWrapperAbilities = 15;

// Stateless adapter through which the docking code reaches the tab and MDI classes. Each query
// casts the frame it is given first, so a null frame or one of another class gives FALSE, or an
// untouched list, instead of an error.
class PaneTabServices : public CLxPaneTabServices {
public:
    // Returns a heap object whose window already exists, or null. A null tabClass leaves object
    // null, which fails the cast like a wrong class does.
    CLxPaneTabWindow* CreatePaneTabWindow(CRuntimeClass* tabClass, int style, const RECT& rect, CWnd* parent, UINT id,
                                          int location, BOOL closeButton) override
    {
        CObject* object = tabClass != nullptr ? tabClass->CreateObject() : nullptr;
        auto* tabs = DYNAMIC_DOWNCAST(CLxTabWnd, object);
        if (tabs == nullptr) {
            // The class made something other than a CLxTabWnd, or nothing at all; deleting null
            // does nothing.
            delete object;
            return nullptr;
        }
        if (!tabs->Create(style, rect, parent, id, location, closeButton)) {
            delete tabs;
            return nullptr;
        }
        return tabs;
    }

    CFrameWnd* NewTabbedDocumentFrame() override { return new CLxMDIChildWnd; }

    BOOL IsTabbedDocumentFrame(CWnd* frame) override
    {
        auto* mdi = frame != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame) : nullptr;
        return mdi != nullptr && mdi->GetMDITabsMode();
    }

    BOOL IsMultiDocumentFrame(CWnd* frame) override
    {
        return frame != nullptr && DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame) != nullptr;
    }

    // Appends to panes without clearing it, so entries the caller already had stay in front.
    void GetTabbedDocumentPanes(CWnd* frame, CObList& panes) override
    {
        auto* mdi = frame != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame) : nullptr;
        if (mdi == nullptr || mdi->m_hWndMDIClient == nullptr)
            return;
        // Walks the direct children of the MDI client from the top of the Z order down, so the
        // panes come out in that order and not in tab order.
        for (HWND child = ::GetWindow(mdi->m_hWndMDIClient, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            // FromHandlePermanent gives null for a window without a C++ object of its own, and the
            // cast then skips that child.
            auto* document = DYNAMIC_DOWNCAST(CLxMDIChildWnd, CWnd::FromHandlePermanent(child));
            if (document != nullptr && document->m_pTabbedPane != nullptr)
                panes.AddTail(document->m_pTabbedPane);
        }
    }

    BOOL AllowsTabbedDocuments(CWnd* frame) override
    {
        auto* mdi = frame != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame) : nullptr;
        return mdi != nullptr && mdi->GetMDITabsMode() && mdi->AreTabbedDocumentsAllowed();
    }

    BOOL ControlBarToTabbedDocument(CWnd* frame, CWnd* pane) override
    {
        auto* mdi = frame != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame) : nullptr;
        auto* docking = DYNAMIC_DOWNCAST(CLxDockingControlBar, pane);
        return mdi != nullptr && docking != nullptr && mdi->ControlBarToTabbedDocument(docking) != nullptr;
    }

    BOOL TabbedDocumentToControlBar(CWnd* frame, CWnd* child) override
    {
        auto* mdi = frame != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame) : nullptr;
        auto* document = child != nullptr ? DYNAMIC_DOWNCAST(CLxMDIChildWnd, child) : nullptr;
        return mdi != nullptr && document != nullptr && mdi->TabbedDocumentToControlBar(document);
    }

    // An MDI frame that does not allow tabbed documents keeps panes from becoming them.
    BOOL KeepsPanesFromDocuments(CWnd* frame) override
    {
        // Not the opposite of AllowsTabbedDocuments: for a frame that is no CLxMDIFrameWnd, or one
        // that allows tabbed documents while its MDI tabs mode is off, both answer FALSE.
        auto* mdi = frame != nullptr ? DYNAMIC_DOWNCAST(CLxMDIFrameWnd, frame) : nullptr;
        return mdi != nullptr && !mdi->AreTabbedDocumentsAllowed();
    }
};

} // namespace

void CLxBaseTabWnd::GetTabsRect(CRect& rect) const
{
    CRect top;
    CRect bottom;
    GetTabsAreaRects(top, bottom);
    // A top strip of zero height counts as empty too, so a hidden one yields the bottom rectangle.
    rect = top.IsRectEmpty() ? bottom : top;
}

// Only stores the flags: wrap affects later calls of CreateWrapperIfNeeded, and windows already
// wrapped or unwrapped stay as they are.
void CLxBaseTabWnd::SetPaneOptions(BOOL rightClickActivates, BOOL destroyRemoved, BOOL wrap)
{
    activateOnRightClick = rightClickActivates;
    autoDestroyWindows = destroyRemoved;
    wrapWindows = wrap;
}

// Returns the window to use as the page: the new wrapper, or window itself when no wrapper is
// wanted or making one fails. A docking control bar is returned as it is.
CWnd* CLxBaseTabWnd::CreateWrapperIfNeeded(CWnd* window, LPCTSTR label, BOOL detachable)
{
    if (!wrapWindows || !detachable || window == nullptr || window->GetSafeHwnd() == nullptr ||
        DYNAMIC_DOWNCAST(CLxDockingControlBar, window) != nullptr)
        return window;
    CObject* object = wrapperClass != nullptr ? wrapperClass->CreateObject() : new CLxDockingCBWrapper;
    auto* wrapper = DYNAMIC_DOWNCAST(CLxDockingCBWrapper, object);
    if (wrapper == nullptr) {
        delete object;
        return window;
    }
    auto* bar = DYNAMIC_DOWNCAST(CLxBaseControlBar, window);
    const DWORD style = kWrapperStyle | (bar != nullptr ? bar->GetBarStyle() : 0);
    const DWORD abilities = bar != nullptr ? bar->GetAbilityFlags() : kWrapperAbilities;
    // Read before the wrapper is created and set again at the end, so the wrapper keeps this class
    // whatever the steps between do to it.
    CRuntimeClass* tabbedClass = wrapper->GetTabbedControlBarClass();
    if (!wrapper->CreatePaneAtRect(label, this, wrapper->defaultRect, TRUE, window->GetDlgCtrlID(), style, 0x20,
                                   abilities, nullptr)) {
        if (wrapper->GetSafeHwnd() == nullptr)
            delete wrapper;
        return window;
    }
    // The tab window made the wrapper: nobody else deletes it.
    wrapper->deleteWithWindow = TRUE;
    wrapper->ShowCaption(FALSE);
    wrapper->SetWrappedWindow(window);
    wrapper->GetRecentDockInfo().recentFloatingRect = wrapper->defaultRect;
    wrapper->SetTabbedControlBarClass(tabbedClass);
    CRect client;
    wrapper->GetClientRect(client);
    // Fits the wrapped window to the wrapper's client area, leaving Z order and activation alone.
    window->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return wrapper;
}

void LxRegisterPaneTabServices()
{
    // A static object, so the registered pointer stays valid after this function returns, and a
    // repeated call registers the same object.
    static PaneTabServices services;
    LxSetPaneTabServices(&services);
    // Tabbed panes make plain tab windows unless the program chose another class first.
    if (CLxTabbedControlBar::tabWindowClass == nullptr)
        CLxTabbedControlBar::tabWindowClass = RUNTIME_CLASS(CLxTabWnd);
}
