// CLxTabDropTarget: the OLE drop target of a tab window. Outside toolbar customisation any dragged data
// opens the tab it hovers and is never dropped.
#include "framework/Pch.h"
#include "uilib/frames/TabWnd.h"

#include "uilib/toolbars/ToolBar.h"
#include "uilib/toolbars/ToolbarButton.h"

#include <ole2.h>

class CLxTabDropTarget : public IDropTarget {
public:
    explicit CLxTabDropTarget(CLxBaseTabWnd* tabWnd) : owner(tabWnd) {}
    virtual ~CLxTabDropTarget() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDropTarget) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The tab window owns the object; the count only tracks the system's references.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return refs > 0 ? --refs : 0; }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override
    {
        *effect = Customising(data) ? owner->OnDragEnter(data, keys, Client(at)) : DROPEFFECT_NONE;
        lastEffect = *effect;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override
    {
        if (Customising(current)) {
            *effect = owner->OnDragOver(current, keys, Client(at));
            lastEffect = *effect;
            return S_OK;
        }
        // Any data opens the tab it hovers.
        const int tab = owner->HitTestTab(Client(at));
        if (tab >= 0 && tab != owner->GetActiveTab())
            owner->SetActiveTab(tab);
        *effect = DROPEFFECT_NONE;
        lastEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override
    {
        owner->OnDragLeave();
        current = nullptr;
        lastEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override
    {
        // The effect last offered for the drag, within what the source allows.
        const DWORD chosen = lastEffect & *effect & ~DROPEFFECT_SCROLL;
        *effect = Customising(data) && owner->OnDrop(data, chosen, Client(at)) ? chosen : DROPEFFECT_NONE;
        current = nullptr;
        lastEffect = DROPEFFECT_NONE;
        return S_OK;
    }

    CLxBaseTabWnd* owner;
    ULONG refs = 0;
    // The data of the drag in progress (DragOver is not given it).
    IDataObject* current = nullptr;
    DWORD lastEffect = DROPEFFECT_NONE;

private:
    CPoint Client(POINTL at) const
    {
        CPoint point(at.x, at.y);
        owner->ScreenToClient(&point);
        return point;
    }
    BOOL Customising(IDataObject* data)
    {
        if (data != nullptr)
            current = data;
        if (!CLxToolBar::CustomizeModeActive || current == nullptr)
            return FALSE;
        FORMATETC format = {CLxToolbarButton::GetClipboardFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return current->QueryGetData(&format) == S_OK;
    }
};

IDropTarget* CLxBaseTabWnd::GetDropTarget() const
{
    return dropTarget;
}

void CLxBaseTabWnd::RegisterDropTarget()
{
    if (dropTarget == nullptr)
        dropTarget = new CLxTabDropTarget(this);
    // Fails harmlessly (CO_E_NOTINITIALIZED) on a thread without OLE.
    ::RegisterDragDrop(GetSafeHwnd(), dropTarget);
}

void CLxBaseTabWnd::RevokeDropTarget()
{
    if (dropTarget == nullptr)
        return;
    ::RevokeDragDrop(GetSafeHwnd());
    delete dropTarget;
    dropTarget = nullptr;
}
