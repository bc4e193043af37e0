// OLE drag and drop: COleDataObject (reads offered data), COleDataSource (offers cached global memory),
// COleDropSource (ends the drag loop) and COleDropTarget (a window's drop target).
#pragma once
#include <windows.h>
#include <ole2.h>

#include <vector>

#include "framework/CmdTarget.h"
#include "framework/Types.h"

class CFile;
class CWnd;

typedef DWORD DROPEFFECT;

// A borrowed or owned IDataObject with typed reads of its formats.
class COleDataObject {
public:
    COleDataObject() = default;
    ~COleDataObject();
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Takes the interface; with bAutoRelease it is released by Release, Attach or the destructor.
    void Attach(LPDATAOBJECT lpDataObject, BOOL bAutoRelease = TRUE);
    // Hands the interface back without releasing it.
    LPDATAOBJECT Detach();
    void Release();
    LPDATAOBJECT GetIDataObject() const { return m_lpDataObject; }

    // Whether the data offers the format (in global memory unless lpFormatEtc says otherwise).
    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;
    // Fills the medium (the caller releases it with ReleaseStgMedium); FALSE when the format is not there.
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr) const;
    // A block of global memory the caller owns; null when the format is not there.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;
    // A memory file over a copy of the format's bytes, positioned at the start; the caller deletes it.
    // Null when the format is not there or cannot be copied.
    CFile* GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;

private:
    LPDATAOBJECT m_lpDataObject = nullptr;
    BOOL m_bAutoRelease = FALSE;
};

// Ends the OLE drag loop: drops when the button that started it comes up, cancels on Escape or a second button.
class COleDropSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource();
    ~COleDropSource() override;
    COleDropSource(const COleDropSource&) = delete;
    COleDropSource& operator=(const COleDropSource&) = delete;

    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // Notes which mouse button holds the drag; called as the loop starts.
    virtual void OnBeginDrag();
    IDropSource* GetDropSource();

protected:
    DWORD m_dwButtonDrop = MK_LBUTTON;   // the button whose release drops
    DWORD m_dwButtonCancel = MK_RBUTTON; // a press of this one cancels

private:
    class XDropSource;
    XDropSource* m_pInterface;
};

// Data offered to OLE from blocks of global memory cached per format. Reference counted: it starts with one
// reference that its creator gives up with InternalRelease; OLE and drop targets hold their own.
class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Offers the block under the format; the source owns it from here (also when a later cache replaces it).
    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    // Frees every cached block.
    void Empty();
    // Runs the OLE drag loop; the effect the target chose, DROPEFFECT_NONE when cancelled or refused.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE, COleDropSource* pDropSource = nullptr);
    // The data object interface (borrowed: no reference is added).
    IDataObject* GetDataObject();
    ULONG InternalAddRef();
    // Drops one reference; the source deletes itself with the last.
    ULONG InternalRelease();

    // What the IDataObject methods do.
    HRESULT GetDataCopy(const FORMATETC* format, STGMEDIUM* medium) const;
    HRESULT QueryFormat(const FORMATETC* format) const;
    HRESULT EnumFormats(DWORD direction, IEnumFORMATETC** formats) const;

protected:
    ~COleDataSource() override;

private:
    struct CacheEntry {
        FORMATETC format;
        HGLOBAL hGlobal;
    };
    const CacheEntry* FindEntry(const FORMATETC* format) const;

    class XDataObject;
    XDataObject* m_pInterface;
    std::vector<CacheEntry> m_cache;
    LONG m_nRefs = 1;
};

// A window's OLE drop target: registered for the window, it turns OLE's notifications into virtual calls with
// the data object and client coordinates. Owned by its C++ owner (usually the window object), which revokes it
// before the window goes; the destructor revokes too.
class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Registers the target for the window; FALSE when the window has no handle or OLE refuses.
    BOOL Register(CWnd* pWnd);
    virtual void Revoke();
    BOOL IsRegistered() const { return m_pWnd != nullptr; }

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    // The plain drop: called when OnDropEx answers -1; TRUE when the data was taken.
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // The effect the drop had, or (DROPEFFECT)-1 to have OnDrop called with the default effect.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // Runs before each drag-over; an effect with DROPEFFECT_SCROLL set is answered without OnDragOver.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    IDropTarget* GetDropTarget();

    // What the IDropTarget methods do; the point is in screen coordinates.
    DROPEFFECT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DROPEFFECT allowed);
    DROPEFFECT DragOver(DWORD keyState, POINTL point, DROPEFFECT allowed);
    void DragLeave();
    DROPEFFECT Drop(IDataObject* data, POINTL point, DROPEFFECT allowed);

private:
    CPoint ClientPoint(POINTL point) const;

    class XDropTarget;
    XDropTarget* m_pInterface;
    CWnd* m_pWnd = nullptr;
    COleDataObject m_dataObject;
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
};
