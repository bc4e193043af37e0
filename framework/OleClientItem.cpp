// COleDocument, COleClientItem and its site, COleFrameHook.
#include "framework/Pch.h"
#include "framework/OleClientItem.h"

#include "framework/ErrorReport.h"
#include "framework/FrameWnd.h"
#include "framework/View.h"

#include <algorithm>

namespace {

// Runs body for an interface method: S_OK, or E_UNEXPECTED when it threw (reported).
template <class Body>
HRESULT SiteCall(const char* where, Body&& body)
{
    // Exceptions must not cross a COM interface into the server, so the frame's and site's methods
    // that run container code go through here.
    return AfxCatchAndReport(where, std::forward<Body>(body)) ? S_OK : E_UNEXPECTED;
}

} // namespace

// ---- COleDocument ----

IMPLEMENT_DYNAMIC(COleDocument, CDocument)

COleDocument::COleDocument() = default;

COleDocument::~COleDocument()
{
    // Each item's destructor calls RemoveItem, which changes m_items, so the loop runs over a
    // copy. Looping over m_items itself would use invalid iterators.
    const std::vector<COleClientItem*> items = m_items;
    for (COleClientItem* item : items)
        delete item;
}

// A null pWnd accepts the first item active in place in whatever view; otherwise the item's view
// must be pWnd itself.
COleClientItem* COleDocument::GetInPlaceActiveItem(CWnd* pWnd) const
{
    for (COleClientItem* item : m_items) {
        const COleClientItem::ItemState state = item->GetItemState();
        const BOOL inPlace = state == COleClientItem::activeState || state == COleClientItem::activeUIState;
        if (inPlace && (pWnd == nullptr || static_cast<CWnd*>(item->GetActiveView()) == pWnd))
            return item;
    }
    return nullptr;
}

void COleDocument::AddItem(COleClientItem* pItem)
{
    m_items.push_back(pItem);
}

void COleDocument::RemoveItem(COleClientItem* pItem)
{
    // Removing an item that is not in the list changes nothing.
    m_items.erase(std::remove(m_items.begin(), m_items.end(), pItem), m_items.end());
}

// ---- COleFrameHook ----

COleFrameHook::COleFrameHook(CFrameWnd* pFrameWnd, COleClientItem* pItem)
    : m_pFrameWnd(pFrameWnd), m_pActiveItem(pItem), m_refs(1)
{
    // The frame's pointer to the hook holds no reference. The single initial one belongs to the
    // item that created the hook, so Unhook must clear this pointer before the hook goes.
    m_pFrameWnd->m_pNotifyHook = this;
}

COleFrameHook::~COleFrameHook() = default;

// The server may keep references after the session ends, so the hook can outlive both frame and
// item. With its pointers cleared, later calls on it fail or do nothing. The test against this
// leaves alone a newer hook that the frame may have by then, and a second call is harmless.
void COleFrameHook::Unhook()
{
    if (m_pFrameWnd != nullptr && m_pFrameWnd->m_pNotifyHook == this)
        m_pFrameWnd->m_pNotifyHook = nullptr;
    m_pFrameWnd = nullptr;
    m_pActiveItem = nullptr;
    // The object and the hook may hold references to each other; dropping this one breaks the
    // cycle.
    m_lpActiveObject.Reset();
}

void COleFrameHook::OnRecalcLayout()
{
    if (m_lpActiveObject == nullptr || m_pFrameWnd == nullptr || m_pFrameWnd->GetSafeHwnd() == nullptr)
        return;
    CRect border;
    if (!m_pFrameWnd->NegotiateBorderSpace(CFrameWnd::borderGet, border))
        return;
    // The object takes the new border for its tools through this frame's border calls.
    CComRef<IOleInPlaceActiveObject> object;
    // The object may call SetActiveObject while it resizes, which replaces the member. The local
    // reference keeps it alive until ResizeBorder returns.
    object.Share(m_lpActiveObject.Get());
    object->ResizeBorder(border, this, TRUE);
}

STDMETHODIMP COleFrameHook::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    // IOleInPlaceFrame derives from IOleInPlaceUIWindow, IOleWindow and IUnknown in a single line,
    // so one pointer serves all four ids.
    if (riid != IID_IUnknown && riid != IID_IOleWindow && riid != IID_IOleInPlaceUIWindow &&
        riid != IID_IOleInPlaceFrame)
        return E_NOINTERFACE;
    *ppv = static_cast<IOleInPlaceFrame*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) COleFrameHook::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_refs));
}

STDMETHODIMP_(ULONG) COleFrameHook::Release()
{
    // The count is kept in a local, because m_refs may not be read once the object has deleted
    // itself.
    const LONG refs = ::InterlockedDecrement(&m_refs);
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

STDMETHODIMP COleFrameHook::GetWindow(HWND* phwnd)
{
    if (phwnd == nullptr)
        return E_POINTER;
    *phwnd = m_pFrameWnd != nullptr ? m_pFrameWnd->GetSafeHwnd() : nullptr;
    return *phwnd != nullptr ? S_OK : E_FAIL;
}

STDMETHODIMP COleFrameHook::GetBorder(LPRECT lprectBorder)
{
    if (lprectBorder == nullptr)
        return E_POINTER;
    BOOL got = FALSE;
    // Two results are kept apart: hr tells whether the call threw, got whether the frame supplied
    // a border. A frame that refuses gives E_FAIL, a throw gives E_UNEXPECTED.
    const HRESULT hr = SiteCall("GetBorder", [&] {
        got = m_pFrameWnd != nullptr && m_pFrameWnd->NegotiateBorderSpace(CFrameWnd::borderGet, lprectBorder);
    });
    return FAILED(hr) ? hr : got ? S_OK : E_FAIL;
}

STDMETHODIMP COleFrameHook::RequestBorderSpace(LPCBORDERWIDTHS pborderwidths)
{
    if (pborderwidths == nullptr)
        return E_POINTER;
    BOOL granted = FALSE;
    const HRESULT hr = SiteCall("RequestBorderSpace", [&] {
        // The request works on a copy, since the caller's widths are const.
        CRect widths(*pborderwidths);
        granted = m_pFrameWnd != nullptr && m_pFrameWnd->NegotiateBorderSpace(CFrameWnd::borderRequest, widths);
    });
    return FAILED(hr) ? hr : granted ? S_OK : INPLACE_E_NOTOOLSPACE;
}

STDMETHODIMP COleFrameHook::SetBorderSpace(LPCBORDERWIDTHS pborderwidths)
{
    // A null pointer is passed on as null instead of as zero widths, so the frame can tell an
    // object that wants no tool space from one that asks for none on each side. Without a frame or
    // window the call does nothing and still returns S_OK.
    return SiteCall("SetBorderSpace", [&] {
        if (m_pFrameWnd == nullptr || m_pFrameWnd->GetSafeHwnd() == nullptr)
            return;
        CRect widths;
        if (pborderwidths != nullptr)
            widths = *pborderwidths;
        // A changed border moves the frame's panes (not its bars: the object placed its own tools).
        if (m_pFrameWnd->NegotiateBorderSpace(CFrameWnd::borderSet, pborderwidths != nullptr ? &widths : nullptr))
            m_pFrameWnd->RecalcLayout(FALSE);
    });
}

STDMETHODIMP COleFrameHook::SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR)
{
    // Kept so that OnRecalcLayout can tell the object about a new border; Unhook releases it.
    m_lpActiveObject.Share(pActiveObject);
    return S_OK;
}

// ---- COleClientItem's site ----

// The object's client and in-place site. It lives as long as references to it do; the item it serves may go
// first.
class COleClientItem::CItemSite final : public IOleClientSite, public IOleInPlaceSite {
public:
    // The back pointer is not counted. The item clears it through Detach in its destructor, and so
    // the methods that use it test for null first.
    explicit CItemSite(COleClientItem* pItem) : m_pItem(pItem) {}
    void Detach() { m_pItem = nullptr; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        // The site has two interface bases, each with its own IUnknown part. IUnknown must be
        // answered with the same pointer each time, as COM compares objects by it, so it goes with
        // IOleClientSite.
        if (riid == IID_IUnknown || riid == IID_IOleClientSite)
            *ppv = static_cast<IOleClientSite*>(this);
        else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
            *ppv = static_cast<IOleInPlaceSite*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG refs = ::InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
    }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return S_OK; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override
    {
        if (ppmk != nullptr)
            *ppmk = nullptr;
        // The out pointer is cleared even on refusal, so the caller is not left with a stray
        // value.
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** ppContainer) override
    {
        if (ppContainer != nullptr)
            *ppContainer = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* phwnd) override
    {
        if (phwnd == nullptr)
            return E_POINTER;
        *phwnd = m_pItem != nullptr && m_pItem->m_pView != nullptr ? m_pItem->m_pView->GetSafeHwnd() : nullptr;
        return *phwnd != nullptr ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override
    {
        // S_FALSE tells the object that it may not activate in place, which is the answer when no
        // view has been set by ActivateInPlace.
        return m_pItem != nullptr && m_pItem->m_pView != nullptr ? S_OK : S_FALSE;
    }
    STDMETHODIMP OnInPlaceActivate() override
    {
        return Forward("OnInPlaceActivate", [](COleClientItem& item) { item.OnInPlaceActivate(); });
    }
    STDMETHODIMP OnUIActivate() override
    {
        return Forward("OnUIActivate", [](COleClientItem& item) { item.OnUIActivate(); });
    }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                  LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo) override
    {
        if (ppFrame == nullptr || ppDoc == nullptr || lprcPosRect == nullptr || lprcClipRect == nullptr ||
            lpFrameInfo == nullptr)
            return E_POINTER;
        *ppFrame = nullptr;
        *ppDoc = nullptr;
        // Both out pointers are already null here, so a failure leaves the object nothing to
        // release. ppDoc stays null on success too, which in OLE means that the document window is
        // the frame window itself.
        if (m_pItem == nullptr)
            return E_FAIL;
        HRESULT result = E_FAIL;
        const HRESULT hr = SiteCall("GetWindowContext", [&] {
            result = m_pItem->GetWindowContext(ppFrame, lprcPosRect, lprcClipRect, lpFrameInfo);
        });
        return FAILED(hr) ? hr : result;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override
    {
        return Forward("OnUIDeactivate", [](COleClientItem& item) { item.OnUIDeactivate(); });
    }
    STDMETHODIMP OnInPlaceDeactivate() override
    {
        return Forward("OnInPlaceDeactivate", [](COleClientItem& item) { item.OnInPlaceDeactivate(); });
    }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override { return S_OK; }
    STDMETHODIMP OnPosRectChange(LPCRECT lprcPosRect) override
    {
        if (lprcPosRect == nullptr)
            return E_POINTER;
        if (m_pItem == nullptr || m_pItem->m_lpObject == nullptr)
            return E_FAIL;
        // Stored before the object is told, so a later GetWindowContext reports the new position.
        m_pItem->m_rectPos = *lprcPosRect;
        CComRef<IOleInPlaceObject> inPlace;
        if (FAILED(m_pItem->m_lpObject->QueryInterface(IID_IOleInPlaceObject, inPlace.ReceiveVoid())))
            return E_FAIL;
        CRect clip;
        if (m_pItem->m_pView != nullptr)
            m_pItem->m_pView->GetClientRect(clip);
        // The object must be told its rectangles even though it asked for them itself: it moves
        // when SetObjectRects is called, not on its own.
        return inPlace->SetObjectRects(lprcPosRect, clip);
    }

private:
    // Gives the four session notifications one null check and one exception guard. Once the item
    // has gone they return E_FAIL.
    template <class Body>
    HRESULT Forward(const char* where, Body&& body)
    {
        if (m_pItem == nullptr)
            return E_FAIL;
        COleClientItem& item = *m_pItem;
        return SiteCall(where, [&] { body(item); });
    }

    COleClientItem* m_pItem;
    // Starts at 1 for the creator; the item's constructor hands that reference to m_pSite with
    // Attach.
    LONG m_refs = 1;
};

// ---- COleClientItem ----

IMPLEMENT_DYNAMIC(COleClientItem, CCmdTarget)

COleClientItem::COleClientItem(COleDocument* pContainerDoc)
    : m_pDocument(pContainerDoc), m_nItemState(emptyState), m_pView(nullptr)
{
    m_pSite.Attach(new CItemSite(this));
    if (m_pDocument != nullptr)
        m_pDocument->AddItem(this);
}

COleClientItem::~COleClientItem()
{
    // Close comes before Detach, so that the deactivation calls the object makes while closing
    // still reach this item.
    Close();
    // The object may keep the site: it no longer reaches this item.
    m_pSite->Detach();
    if (m_pDocument != nullptr)
        m_pDocument->RemoveItem(this);
}

BOOL COleClientItem::CreateNewItem(REFCLSID clsid)
{
    // An item holds one object at a time; Close must empty it before another can be created.
    if (m_lpObject != nullptr)
        return FALSE;
    CComRef<ILockBytes> bytes;
    // TRUE makes the byte array free its memory on the last release. The storage built on it
    // therefore lives in memory, with no file behind it.
    if (FAILED(::CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Receive())))
        return FALSE;
    if (FAILED(::StgCreateDocfileOnILockBytes(bytes.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                              m_lpStorage.Receive())))
        return FALSE;
    // OLERENDER_NONE asks for no cached picture, which is why the format argument may be null.
    if (FAILED(::OleCreate(clsid, IID_IOleObject, OLERENDER_NONE, nullptr, static_cast<IOleClientSite*>(m_pSite.Get()),
                           m_lpStorage.Get(), m_lpObject.ReceiveVoid()))) {
        // A failed creation may still have written to the out parameter.
        m_lpObject.Detach();
        // With both members empty again, CreateNewItem can be retried on the same item.
        m_lpStorage.Reset();
        return FALSE;
    }
    m_nItemState = loadedState;
    return TRUE;
}

BOOL COleClientItem::ActivateInPlace(CView* pView, const CRect& rect)
{
    if (m_lpObject == nullptr || pView == nullptr || pView->GetSafeHwnd() == nullptr)
        return FALSE;
    // View and rectangle must be set before DoVerb, because the object calls the site's
    // CanInPlaceActivate, GetWindow and GetWindowContext during that call, and those read them.
    m_pView = pView;
    m_rectPos = rect;
    const HRESULT hr = m_lpObject->DoVerb(OLEIVERB_UIACTIVATE, nullptr, static_cast<IOleClientSite*>(m_pSite.Get()), 0,
                                          pView->GetSafeHwnd(), rect);
    // The item names the view only while the object is active in place in it: that is what lets it go when the
    // view goes. An object that took the verb without activating there (it opened a window of its own) keeps none.
    if (m_nItemState < activeState)
        m_pView = nullptr;
    // Success of the verb does not prove in-place activation; a caller that needs to know should
    // look at the item state.
    return SUCCEEDED(hr);
}

void COleClientItem::Deactivate()
{
    CComRef<IOleInPlaceObject> inPlace;
    // This comparison relies on activeState and activeUIState being the highest values of
    // ItemState.
    if (m_lpObject == nullptr || m_nItemState < activeState ||
        FAILED(m_lpObject->QueryInterface(IID_IOleInPlaceObject, inPlace.ReceiveVoid())))
        return;
    // The object normally answers by calling the site's OnUIDeactivate and OnInPlaceDeactivate, so
    // the item's state changes inside this call.
    inPlace->InPlaceDeactivate();
}

void COleClientItem::DeactivateAndRelease()
{
    Deactivate();
    // A server that did not tell its site ends the session here.
    if (m_nItemState >= activeState || m_pInPlaceFrame != nullptr || m_pView != nullptr)
        OnInPlaceDeactivate();
}

void COleClientItem::Close()
{
    if (m_lpObject == nullptr)
        return;
    Deactivate();
    // OLECLOSE_NOSAVE discards the object's unsaved changes.
    m_lpObject->Close(OLECLOSE_NOSAVE);
    // Ends the session by hand if a state, hook or view is left over. This happens while the
    // object reference is still held.
    if (m_nItemState >= activeState || m_pInPlaceFrame != nullptr || m_pView != nullptr)
        OnInPlaceDeactivate();
    // The object goes before the storage it was created on.
    m_lpObject.Reset();
    m_lpStorage.Reset();
    m_nItemState = emptyState;
}

HWND COleClientItem::GetInPlaceWindow() const
{
    CComRef<IOleInPlaceObject> inPlace;
    if (m_lpObject == nullptr || m_nItemState < activeState ||
        FAILED(m_lpObject->QueryInterface(IID_IOleInPlaceObject, inPlace.ReceiveVoid())))
        return nullptr;
    HWND window = nullptr;
    // A failed call may have written to the variable, so it is set back to null.
    if (FAILED(inPlace->GetWindow(&window)))
        window = nullptr;
    return window;
}

CFrameWnd* COleClientItem::GetContainerFrame() const
{
    return m_pView != nullptr && m_pView->GetSafeHwnd() != nullptr ? m_pView->GetTopLevelFrame() : nullptr;
}

void COleClientItem::OnInPlaceActivate()
{
    m_nItemState = activeState;
}

void COleClientItem::OnUIActivate()
{
    m_nItemState = activeUIState;
    // The frame lays itself out again now that the object has taken over the user interface.
    if (CFrameWnd* frame = GetContainerFrame())
        frame->RecalcLayout();
}

void COleClientItem::OnUIDeactivate()
{
    // Steps back one level only: the object is still active in place until OnInPlaceDeactivate
    // comes. The hook therefore stays.
    if (m_nItemState == activeUIState)
        m_nItemState = activeState;
    // The frame takes the object's border back.
    if (CFrameWnd* frame = m_pInPlaceFrame != nullptr ? m_pInPlaceFrame->GetFrameWnd() : nullptr) {
        if (frame->GetSafeHwnd() != nullptr) {
            frame->NegotiateBorderSpace(CFrameWnd::borderSet, nullptr);
            frame->RecalcLayout();
        }
    }
}

// Ends the session and can run twice: a second call finds the state lowered, no hook and no view,
// and does nothing more.
void COleClientItem::OnInPlaceDeactivate()
{
    if (m_nItemState >= activeState)
        m_nItemState = loadedState;
    CFrameWnd* frame = nullptr;
    if (m_pInPlaceFrame != nullptr) {
        // The frame is read before Unhook, which clears the hook's pointer to it. The layout comes
        // last, when hook and view are gone, so it no longer reaches the object.
        frame = m_pInPlaceFrame->GetFrameWnd();
        m_pInPlaceFrame->Unhook();
        m_pInPlaceFrame.Reset();
    }
    m_pView = nullptr;
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->RecalcLayout();
}

HRESULT COleClientItem::GetWindowContext(IOleInPlaceFrame** ppFrame, LPRECT lprcPosRect, LPRECT lprcClipRect,
                                         LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    CFrameWnd* frame = GetContainerFrame();
    if (frame == nullptr)
        return E_FAIL;
    // One hook serves the whole session; repeated calls return the same one. It is created with
    // the reference that the item keeps.
    if (m_pInPlaceFrame == nullptr)
        m_pInPlaceFrame.Attach(new COleFrameHook(frame, this));
    // This second reference is for the object, which releases it when done with the frame.
    m_pInPlaceFrame->AddRef();
    *ppFrame = m_pInPlaceFrame.Get();
    *lprcPosRect = m_rectPos;
    // m_pView cannot be null here, because GetContainerFrame returns a frame only when there is a
    // view with a window.
    m_pView->GetClientRect(lprcClipRect);
    lpFrameInfo->fMDIApp = FALSE;
    lpFrameInfo->hwndFrame = frame->GetSafeHwnd();
    // The container offers no accelerators, so the handle is null and the count 0.
    lpFrameInfo->haccel = nullptr;
    lpFrameInfo->cAccelEntries = 0;
    return S_OK;
}

// ---- Frames and views that go ----

namespace {

// The item active in place in pWnd or in a view inside it, found through the hook on pWnd's top-level frame.
COleClientItem* HookedItemIn(CWnd* pWnd)
{
    CFrameWnd* top = pWnd->GetTopLevelFrame();
    COleFrameHook* hook = top != nullptr ? top->m_pNotifyHook : nullptr;
    COleClientItem* item = hook != nullptr ? hook->GetActiveItem() : nullptr;
    if (item == nullptr)
        return nullptr;
    // When pWnd is the hooked frame itself, everything in it is going, so the view need not be
    // checked.
    if (hook->GetFrameWnd() == pWnd)
        return item;
    CView* view = item->GetActiveView();
    const HWND viewWindow = view != nullptr ? view->GetSafeHwnd() : nullptr;
    // IsChild is true at any depth below pWnd but false for pWnd itself, hence the separate
    // equality test.
    return viewWindow != nullptr && (viewWindow == pWnd->GetSafeHwnd() || ::IsChild(pWnd->GetSafeHwnd(), viewWindow))
               ? item
               : nullptr;
}

} // namespace

void AfxOleReleaseItemsIn(CWnd* pWnd)
{
    if (pWnd == nullptr)
        return;
    // Each release ends one session; a server that calls back cannot make this loop for ever.
    for (int round = 0; round < 16; ++round) {
        COleClientItem* item = nullptr;
        // A view is asked through its document first, which finds items in that view even when the
        // frame's hook belongs to another item. Other windows, and views without a match, go
        // through the hook.
        if (auto* view = DYNAMIC_DOWNCAST(CView, pWnd)) {
            if (auto* document = DYNAMIC_DOWNCAST(COleDocument, view->GetDocument()))
                item = document->GetInPlaceActiveItem(view);
        }
        if (item == nullptr && pWnd->GetSafeHwnd() != nullptr)
            item = HookedItemIn(pWnd);
        // Normally the loop ends here, once no active item is left in the window.
        if (item == nullptr)
            break;
        item->DeactivateAndRelease();
    }
    // A hook left without an item no longer reaches the frame.
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, pWnd)) {
        // Unhook clears the frame's m_pNotifyHook as well, so the frame no longer calls a hook
        // that the server may still hold.
        if (frame->m_pNotifyHook != nullptr)
            frame->m_pNotifyHook->Unhook();
    }
}
