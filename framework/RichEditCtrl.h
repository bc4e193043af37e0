// CRichEditCtrl: the system's rich edit control ("RichEdit20W"); its library is loaded when the first one is made.
#pragma once
#include <windows.h>
#include <richedit.h>
#include "framework/Wnd.h"

class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Loads riched20.dll once for the process; FALSE when it is missing.
    static BOOL LoadRichEditLibrary();

    void LimitText(long nChars = 0) { ::SendMessage(m_hWnd, EM_EXLIMITTEXT, 0, nChars); }
    void SetSel(long nStartChar, long nEndChar) { ::SendMessage(m_hWnd, EM_SETSEL, nStartChar, nEndChar); }
    // Plain or rich text, single or multiple undo levels (TM_ flags); only while the control is empty.
    BOOL SetTextMode(UINT nMode) { return ::SendMessage(m_hWnd, EM_SETTEXTMODE, nMode, 0) == 0; }
    DWORD GetEventMask() const { return static_cast<DWORD>(::SendMessage(m_hWnd, EM_GETEVENTMASK, 0, 0)); }
    DWORD SetEventMask(DWORD dwEventMask)
    {
        return static_cast<DWORD>(::SendMessage(m_hWnd, EM_SETEVENTMASK, 0, dwEventMask));
    }
    // The format of every character (SCF_ALL).
    BOOL SetCharFormatAll(CHARFORMAT2W& format);
    // The previous background colour; bSysColor uses the window colour instead of cr.
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
};
