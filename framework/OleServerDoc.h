// COleServerDoc: a document that a container embeds, with the object interfaces of the embedding and its
// in-place activation in a COleIPFrameWnd.
#pragma once
#include <ole2.h>

#include "framework/Document.h"

class COleIPFrameWnd;
class CWnd;

// The document is the OLE object: its lifetime follows the object's references (it deletes itself on the last
// Release). No C++ exception leaves an interface method.
class COleServerDoc : public CDocument {
    DECLARE_DYNAMIC(COleServerDoc)
public:
    COleServerDoc();
    ~COleServerDoc() override;
    COleServerDoc(const COleServerDoc&) = delete;
    COleServerDoc& operator=(const COleServerDoc&) = delete;

    // The object's class and what in-place activation creates: the frame class (a COleIPFrameWnd kind, made by
    // dynamic creation) and the view class shown in it.
    void SetServerInfo(REFCLSID clsid, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    // The server's menus shown in the container's frame while the document is active in place: the popups of
    // hMenu in order, the first editGroup of them in the edit group, the next objectGroup in the object group and
    // the rest in the help group. Not owned: the menu must outlive the in-place sessions. Null: no menus.
    void SetInPlaceMenu(HMENU hMenu, LONG editGroup, LONG objectGroup);
    // The menu and its three group sizes (edit, object, help); null when there is none.
    HMENU GetInPlaceMenu(LONG groups[3]) const;
    // A new reference to one of the object's interfaces; E_NOINTERFACE when it has none.
    HRESULT QueryObject(REFIID riid, void** ppv);
    ULONG AddRefObject();
    ULONG ReleaseObject();

    LPOLECLIENTSITE GetClientSite() const { return m_lpClientSite; }
    COleIPFrameWnd* GetInPlaceFrame() const { return m_pInPlaceFrame; }
    // TRUE while the document is shown in place in a container.
    virtual BOOL IsInPlaceActive() const { return m_pInPlaceFrame != nullptr; }

    // Activates the object in the client site's window: the in-place frame at the item rectangle, the container
    // frames with the server's bars, the border they need. FALSE when the site refuses or a step fails; nothing
    // is left behind then.
    virtual BOOL ActivateInPlace();
    // Hides the server's user interface in the container (the bars) and tells the site.
    virtual void UIDeactivate();
    // Ends the in-place session: the frame and the container frame objects go, the site is told.
    virtual void DeactivateInPlace();
    // The container's border changed (null rectangle: lay the bars out again in the same border).
    virtual void OnResizeBorder(LPCRECT lpRectBorder, LPOLEINPLACEUIWINDOW lpUIWindow, BOOL bFrame);
    // The container moved the item (parent client coordinates).
    virtual void OnSetItemRects(LPCRECT lpPosRect, LPCRECT lpClipRect);
    // Asks the container to move the item; the container answers with new item rectangles.
    void RequestPositionChange(LPCRECT lpPosRect);
    // Closes the object: ends in-place activation, tells the advise sinks, forgets the client site.
    virtual void OnClose();

    // The in-place frame's window went while the document still used it (the container destroyed its window):
    // the session ends as on deactivation.
    void OnInPlaceFrameDestroyed(COleIPFrameWnd* pFrame);

    // The embedded document lives as long as its object is referenced, not as long as it has views.
    void OnChangedViewList() override;

    // Objects of this kind alive in the module (for a server's DllCanUnloadNow).
    static LONG GetObjectCount();

protected:
    // Creates the in-place frame as a child of the site window; null on failure.
    virtual COleIPFrameWnd* CreateInPlaceFrame(CWnd* pParentWnd);
    // Destroys the frame and the container frame objects.
    virtual void DestroyInPlaceFrame(COleIPFrameWnd* pFrame);

private:
    class CServerObject;
    friend class CServerObject;
    void SetClientSite(LPOLECLIENTSITE lpClientSite);
    // The object's last reference went: the document closes and, with m_bAutoDelete, deletes itself.
    void OnFinalObjectRelease();
    BOOL AttachContainerFrames(COleIPFrameWnd* pFrame, LPOLEINPLACEFRAME lpFrame, LPOLEINPLACEUIWINDOW lpDoc);
    void ReleaseInPlaceSite();

    CServerObject* m_pObject;
    CLSID m_clsid;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    HMENU m_hInPlaceMenu;
    LONG m_menuGroups[2];
    LPOLECLIENTSITE m_lpClientSite;
    LPOLEINPLACESITE m_lpInPlaceSite;
    LPOLEADVISEHOLDER m_lpAdviseHolder;
    COleIPFrameWnd* m_pInPlaceFrame;
    SIZEL m_sizeExtent;
    BOOL m_bDeleting;
};
