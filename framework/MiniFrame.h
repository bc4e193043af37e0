// CMiniFrameWnd: a frame with a small (tool-window) caption.
#pragma once
#include "framework/FrameWnd.h"

#ifndef MFS_SYNCACTIVE
// Declares a frame window with a small caption, plus style bits that are translated before the
// window is created.
#define MFS_SYNCACTIVE 0x00000100L
#define MFS_4THICKFRAME 0x00000200L
#define MFS_THICKFRAME 0x00000400L
#define MFS_MOVEFRAME 0x00000800L
#define MFS_BLOCKSYSMENU 0x00001000L
#endif

class CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd();
    ~CMiniFrameWnd() override;

    BOOL Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
        CWnd* pParentWnd = nullptr, UINT nID = 0);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
        CWnd* pParentWnd = nullptr, UINT nID = 0);

    // Either thick-frame bit becomes WS_THICKFRAME; then the five MFS_ bits are cleared, so the
    // base class sees none.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
