// CLxReBar: a control bar that is a common-controls rebar whose bands carry bars; the band layout of every rebar of
// a frame is saved to and restored from the registry.
#pragma once
#include "uilib/docking/ControlBar.h"

#include <commctrl.h>

class CLxReBar : public CLxControlBar {
    DECLARE_DYNAMIC(CLxReBar)
public:
    // Creates the rebar window as a bar of the parent (CBRS_TOP by default).
    BOOL Create(CWnd* parent, DWORD rebarStyle = RBS_BANDBORDERS, DWORD style = WS_CHILD | WS_VISIBLE | 0x2000,
                UINT id = 0xE804);
    // Adds a band holding the bar (or any child window); FALSE when the rebar refuses it.
    BOOL AddBar(CWnd* bar, LPCTSTR text = nullptr, DWORD bandStyle = RBBS_GRIPPERALWAYS | RBBS_CHILDEDGE);
    // The rebar control: the bar's own window.
    CWnd& GetReBarCtrl() { return *this; }
    // Appends the band children that are library bars, or only those of exactly the class.
    void GetBars(CObList& bars, CRuntimeClass* barClass = nullptr);
    BOOL IsLocked() const { return m_locked; }
    void SetLocked(BOOL locked) { m_locked = locked; }

    // Writes (restores) the band layout of every rebar among the frame's descendants under "<path>ZIVRebar-<id>".
    static BOOL SaveRebarsState(LPCTSTR path, CWnd* frame);
    static BOOL LoadRebarsState(LPCTSTR path, CWnd* frame);

    // The library bar among the band children with the control id, or null.
    CLxBaseControlBar* FindHeldBarById(UINT id) override;
    CSize CalcStretchSize(BOOL stretch, BOOL horizontal) override;
    void PaintBar(CDC*) override {}

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    static BOOL CALLBACK SaveOne(HWND window, LPARAM context);
    static BOOL CALLBACK LoadOne(HWND window, LPARAM context);
    BOOL SaveBands(const CString& path);
    BOOL LoadBands(const CString& path);

    BOOL m_locked = FALSE;
};
