// The grid's editor services and their defaults: the system's date-time picker, no colour popup.
#include "framework/Pch.h"
#include "uilib/grid/GridEditorServices.h"

#include <commctrl.h>

namespace {

// Holds the editor services that grid cells use in a single slot, with a default object behind it.
// Both are function-local statics, so the first call builds them, the defaults before the slot
// that refers to them. The defaults create the system's date-time picker, recognise it by its
// window class and exchange its value as a DATE. LxGridEditorServices asks the slot for the
// current object at each call.
CLxServicesSlot& GridEditorServicesSlot()
{
    static CLxGridEditorServices defaults;
    static CLxServicesSlot slot("calendar", "CLxGridEditorServices", defaults);
    return slot;
}

// Listed at the latest by this file's static initialisation.
[[maybe_unused]] const bool g_gridEditorSlotListed = (GridEditorServicesSlot(), true);

} // namespace

// A state of 0x84 gives a time-only picker; 0x86 also meets the 0x12 mask and gives a date. The
// window is created hidden, without WS_VISIBLE.
CWnd* CLxGridEditorServices::CreateDateTimeEditor(CWnd* grid, const CRect& rect, UINT id, DATE value, DWORD state)
{
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&init);
    // The picker shows the time alone with DTS_TIMEFORMAT; otherwise its short date.
    const BOOL timeOnly = (state & 0x84) != 0 && (state & 0x12) == 0;
    auto* editor = new CWnd;
    if (!editor->CreateEx(0, DATETIMEPICK_CLASSW, L"", WS_CHILD | WS_TABSTOP | (timeOnly ? DTS_TIMEFORMAT : 0),
                          rect, grid, id)) {
        delete editor;
        return nullptr;
    }
    SYSTEMTIME time = {};
    // A DATE that cannot be converted leaves the picker at its own initial value.
    if (::VariantTimeToSystemTime(value, &time))
        editor->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
    return editor;
}

BOOL CLxGridEditorServices::IsDateTimeEditor(CWnd* editor)
{
    wchar_t className[32] = {};
    if (editor == nullptr || editor->GetSafeHwnd() == nullptr)
        return FALSE;
    ::GetClassNameW(editor->GetSafeHwnd(), className, 32);
    return ::lstrcmpiW(className, DATETIMEPICK_CLASSW) == 0;
}

BOOL CLxGridEditorServices::IsDateTimeDropped(CWnd* editor)
{
    // The picker has a month calendar window only while it is dropped down, so a null handle means
    // closed.
    return IsDateTimeEditor(editor) && editor->SendMessage(DTM_GETMONTHCAL) != 0;
}

BOOL CLxGridEditorServices::GetDateTimeValue(CWnd* editor, DATE& value)
{
    SYSTEMTIME time = {};
    // Any answer but GDT_VALID leaves value untouched.
    if (!IsDateTimeEditor(editor) || editor->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_VALID)
        return FALSE;
    return ::SystemTimeToVariantTime(&time, &value);
}

CWnd* CLxGridEditorServices::OpenColorPopup(CLxGridColorItem*, CWnd*, CPoint)
{
    return nullptr;
}

CLxGridEditorServices& LxGridEditorServices()
{
    return static_cast<CLxGridEditorServices&>(GridEditorServicesSlot().Current());
}

CLxGridEditorServices* LxSetGridEditorServices(CLxGridEditorServices* services)
{
    return static_cast<CLxGridEditorServices*>(GridEditorServicesSlot().Set(services));
}
