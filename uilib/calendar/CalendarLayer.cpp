// Everything the calendar area registers for lower areas: the grid's date-time editor.
#include "framework/Pch.h"
#include "uilib/calendar/CalendarLayer.h"

#include "uilib/calendar/Calendar.h"
#include "uilib/calendar/DateTimeCtrl.h"
#include "uilib/calendar/LocaleScope.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/foundation/LookModeWnd.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridEditorServices.h"

namespace {

// The grid's in-place date-time editor is the library's picker, laid out in the cell's rectangle.
class CalendarGridEditors : public CLxGridEditorServices {
public:
    CWnd* CreateDateTimeEditor(CWnd* grid, const CRect& rect, UINT id, DATE value, DWORD state) override
    {
        auto* editor = new CLxDateTimeCtrl;
        editor->SetLayoutFlag(FALSE);
        // BS_NOTIFY: the grid ends the edit on the button's BN_KILLFOCUS.
        if (!editor->Create(L"", WS_CHILD | BS_NOTIFY, rect, grid, id)) {
            delete editor;
            return nullptr;
        }
        editor->SendMessage(WM_SETFONT, grid->SendMessage(WM_GETFONT), FALSE);
        const CString shortDate = CLxLocaleScope::GetLocaleText(LOCALE_SSHORTDATE);
        editor->monthFormat = shortDate.Find(L"MMMM") >= 0 ? 1 : shortDate.Find(L"MMM") < 0 ? 2 : 0;
        editor->SetState(state, 0x1BF);
        editor->SetDateValue(value);
        auto* gridCtrl = DYNAMIC_DOWNCAST(CLxGridCtrl, grid);
        if (gridCtrl != nullptr && gridCtrl->IsVisualManagerColorTheme())
            editor->SendMessage(LXM_ONSETCONTROLVMMODE, TRUE);
        return editor;
    }

    BOOL IsDateTimeEditor(CWnd* editor) override
    {
        return editor != nullptr && editor->GetSafeHwnd() != nullptr &&
               editor->IsKindOf(RUNTIME_CLASS(CLxDateTimeCtrl));
    }

    BOOL IsDateTimeDropped(CWnd* editor) override
    {
        return IsDateTimeEditor(editor) && static_cast<CLxDateTimeCtrl*>(editor)->dropDownCalendar != nullptr;
    }

    BOOL GetDateTimeValue(CWnd* editor, DATE& value) override
    {
        if (!IsDateTimeEditor(editor))
            return FALSE;
        value = static_cast<CLxDateTimeCtrl*>(editor)->GetDate();
        return TRUE;
    }
};

} // namespace

void LxRegisterCalendarLayer()
{
    static CalendarGridEditors editors;
    LxSetGridEditorServices(&editors);
    LxMarkLayerRegistered("calendar");
}
