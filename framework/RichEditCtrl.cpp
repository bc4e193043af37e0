// CRichEditCtrl: creation of the rich edit window and its format wrappers.
#include "framework/Pch.h"
#include "framework/RichEditCtrl.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL CRichEditCtrl::LoadRichEditLibrary()
{
    // The static keeps a failed load too, so later calls return FALSE without trying again.
    static HMODULE module = ::LoadLibraryW(L"riched20.dll");
    return module != nullptr;
}

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The library registers the RichEdit20W window class, so it has to be loaded before CreateEx
    // names that class.
    if (!LoadRichEditLibrary())
        return FALSE;
    return CWnd::CreateEx(0, L"RichEdit20W", L"", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CRichEditCtrl::SetCharFormatAll(CHARFORMAT2W& format)
{
    // The control tells the CHARFORMAT versions apart by cbSize; the caller still chooses the
    // affected attributes in dwMask.
    format.cbSize = sizeof(format);
    return ::SendMessage(m_hWnd, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format)) != 0;
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr)
{
    return static_cast<COLORREF>(::SendMessage(m_hWnd, EM_SETBKGNDCOLOR, bSysColor, cr));
}
