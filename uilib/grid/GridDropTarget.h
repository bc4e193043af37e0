// CLxGridCtrlDropTarget: the grid's OLE drop target, which hands every notification to its grid.
#pragma once
#include "framework/OleDragDrop.h"

class CLxGridCtrl;

class CLxGridCtrlDropTarget : public COleDropTarget {
public:
    CLxGridCtrlDropTarget() = default;

    // Registers the target for the grid's window; FALSE when OLE refuses (the grid then takes no drops).
    BOOL RegisterFor(CLxGridCtrl* grid);
    CLxGridCtrl* GetOwner() const { return m_pOwner; }

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;
    DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) override;

private:
    CLxGridCtrl* m_pOwner = nullptr;
};
