// COleDocument, COleClientItem and COleFrameHook: a container's document with the objects embedded in it, each
// object's site, and the container frame's face to an object active in place.
#pragma once
#include <ole2.h>

#include "framework/ComRef.h"
#include "framework/Document.h"

#include <vector>

class CFrameWnd;
class CView;
class CWnd;
class COleClientItem;

// A document that holds embedded items. The document deletes the items it still holds when it goes.
class COleDocument : public CDocument {
    DECLARE_DYNAMIC(COleDocument)
public:
    COleDocument();
    ~COleDocument() override;
    COleDocument(const COleDocument&) = delete;
    COleDocument& operator=(const COleDocument&) = delete;

    // The item active in place in the view (in any view when null), or null.
    COleClientItem* GetInPlaceActiveItem(CWnd* pWnd) const;

private:
    friend class COleClientItem;
    void AddItem(COleClientItem* pItem);
    void RemoveItem(COleClientItem* pItem);

    std::vector<COleClientItem*> m_items;
};

// The container's frame window while an item is active in place in one of its views: the object's
// IOleInPlaceFrame. Border requests go to the frame's NegotiateBorderSpace; while the hook lives the frame's
// m_pNotifyHook names it. It lives as long as references to it do (the item holds one while the object is active in
// place). The frame lets it go before the frame goes (AfxOleReleaseItemsIn, ~CFrameWnd).
class COleFrameHook final : public IOleInPlaceFrame {
public:
    // Hooks the frame; the new hook holds one reference.
    COleFrameHook(CFrameWnd* pFrameWnd, COleClientItem* pItem);
    COleFrameHook(const COleFrameHook&) = delete;
    COleFrameHook& operator=(const COleFrameHook&) = delete;

    // The frame laid itself out: the active object lays its tools out again in the frame's border.
    void OnRecalcLayout();
    // Lets the frame and the item go: the frame is no longer hooked and later calls do nothing.
    void Unhook();
    CFrameWnd* GetFrameWnd() const { return m_pFrameWnd; }
    COleClientItem* GetActiveItem() const { return m_pActiveItem; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IOleWindow
    STDMETHODIMP GetWindow(HWND* phwnd) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    // IOleInPlaceUIWindow
    STDMETHODIMP GetBorder(LPRECT lprectBorder) override;
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS pborderwidths) override;
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS pborderwidths) override;
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* pActiveObject, LPCOLESTR) override;
    // IOleInPlaceFrame: the container keeps its own menu; no menus are merged.
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return S_OK; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

private:
    ~COleFrameHook();

    CFrameWnd* m_pFrameWnd;
    COleClientItem* m_pActiveItem;
    CComRef<IOleInPlaceActiveObject> m_lpActiveObject;
    LONG m_refs;
};

// An object embedded in a COleDocument, with the client and in-place site the object talks to. Its state follows
// what the object tells the site. No C++ exception leaves an interface method.
class COleClientItem : public CCmdTarget {
    DECLARE_DYNAMIC(COleClientItem)
public:
    enum ItemState { emptyState = 0, loadedState = 1, openState = 2, activeState = 3, activeUIState = 4 };

    // The item joins the document's items.
    explicit COleClientItem(COleDocument* pContainerDoc);
    // Closes the object and leaves the document.
    ~COleClientItem() override;
    COleClientItem(const COleClientItem&) = delete;
    COleClientItem& operator=(const COleClientItem&) = delete;

    // Creates a new object of the class in storage of its own; FALSE (and the item stays empty) on failure.
    BOOL CreateNewItem(REFCLSID clsid);
    // Activates the object in place in the view at the rectangle (the view's client coordinates); its frame is
    // the view's top-level frame. FALSE when the object refused.
    BOOL ActivateInPlace(CView* pView, const CRect& rect);
    // Ends in-place activation: the object's window and tools go.
    void Deactivate();
    // Ends in-place activation for good: as Deactivate, and the item lets the view, the frame and the object's
    // in-place references go even when the object did not tell its site.
    void DeactivateAndRelease();
    // Closes the object and lets it go; the item is empty afterwards.
    void Close();

    ItemState GetItemState() const { return m_nItemState; }
    COleDocument* GetDocument() const { return m_pDocument; }
    // The view the item is active in, or null.
    CView* GetActiveView() const { return m_pView; }
    // The object's in-place window while it is active in place, else null.
    HWND GetInPlaceWindow() const;

    // The frame hook while the object is active in place (it is the object's frame), else null.
    CComRef<COleFrameHook> m_pInPlaceFrame;

private:
    class CItemSite;
    friend class CItemSite;
    friend class COleDocument;
    void OnInPlaceActivate();
    void OnUIActivate();
    void OnUIDeactivate();
    void OnInPlaceDeactivate();
    HRESULT GetWindowContext(IOleInPlaceFrame** ppFrame, LPRECT lprcPosRect, LPRECT lprcClipRect,
                             LPOLEINPLACEFRAMEINFO lpFrameInfo);
    // The frame that the object's tools lie on: the view's top-level frame.
    CFrameWnd* GetContainerFrame() const;

    COleDocument* m_pDocument;
    CComRef<CItemSite> m_pSite;
    CComRef<IOleObject> m_lpObject;
    CComRef<IStorage> m_lpStorage;
    ItemState m_nItemState;
    // The view the object is active in: the view lets the item go before it goes (AfxOleReleaseItemsIn, ~CView).
    CView* m_pView;
    CRect m_rectPos;
};

// pWnd (a container's frame or view) is about to go: every item active in place in it, or in a view inside it, ends
// its session and lets the frame and the view go, and a frame whose window it is no longer hooks. Frames and views
// call it as their window is destroyed, before their own handlers run.
void AfxOleReleaseItemsIn(CWnd* pWnd);
