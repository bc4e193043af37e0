// Everything the calendar area registers for lower areas: the grid's date-time editor and colour popup.
#include "framework/Pch.h"
#include "uilib/calendar/CalendarLayer.h"

#include "uilib/calendar/Calendar.h"
#include "uilib/calendar/CalendarBar.h"
#include "uilib/calendar/DateTimeCtrl.h"
#include "uilib/calendar/LocaleScope.h"
#include "uilib/colors/ColorMenuButton.h"
#include "uilib/foundation/FoundationServices.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/foundation/LookModeWnd.h"
#include "uilib/grid/GridCtrl.h"
#include "uilib/grid/GridEditorServices.h"
#include "uilib/grid/GridItemKinds.h"
#include "uilib/visual/LookServices.h"
#include "uilib/visual/VisualElementAccess.h"

namespace {

// The grid's in-place date-time editor is the library's picker, laid out in the cell's rectangle.
class CalendarGridEditors : public CLxGridEditorServices {
public:
    CWnd* CreateDateTimeEditor(CWnd* grid, const CRect& rect, UINT id, DATE value, DWORD state) override
    {
        auto* editor = new CLxDateTimeCtrl;
        editor->SetLayoutFlag(FALSE);
        // BS_NOTIFY as well: the grid ends the edit on the button's BN_KILLFOCUS, which a button without it
        // never sends.
        if (!editor->Create(L"", WS_CHILD | WS_TABSTOP | BS_NOTIFY, rect, grid, id)) {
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
        // The grid's colour set, else the window colours.
        const COLORREF text = gridCtrl != nullptr ? gridCtrl->GetColorTheme().text : (COLORREF)-1;
        const COLORREF back = gridCtrl != nullptr ? gridCtrl->GetColorTheme().background : (COLORREF)-1;
        editor->SetTextColor(text != (COLORREF)-1 ? text : ::GetSysColor(COLOR_WINDOWTEXT), FALSE);
        editor->SetBackgroundColor(back != (COLORREF)-1 ? back : ::GetSysColor(COLOR_WINDOW), FALSE);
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

    // A colour cell's popup: the cell's palette in a colour bar that reports to the grid and closes itself.
    CWnd* OpenColorPopup(CLxGridColorItem* item, CWnd* grid, CPoint screenPoint) override
    {
        auto* gridCtrl = DYNAMIC_DOWNCAST(CLxGridCtrl, grid);
        if (item == nullptr || gridCtrl == nullptr)
            return nullptr;
        CArray<COLORREF, COLORREF> colors;
        for (COLORREF color : item->m_palette)
            colors.Add(color);
        const CList<COLORREF, COLORREF> noDocumentColors;
        auto* popup = new CColorPopup(colors, item->GetColor(), nullptr, nullptr, nullptr, noDocumentColors,
                                      item->m_nColumns, -1, -1, item->m_clrAutomatic, (UINT)-1);
        CLxColorBar& bar = popup->colorBar;
        bar.ownerGrid = gridCtrl;
        bar.m_font = reinterpret_cast<HFONT>(grid->SendMessage(WM_GETFONT));
        // The cell's option turns the other-colour button off.
        bar.SetOtherButton(item->m_strOtherLabel, TRUE, !item->m_bOtherColorOption);
        bar.SetAutomaticButton(item->m_strAutoLabel, item->m_clrAutomatic, !item->m_strAutoLabel.IsEmpty());
        // A popup that cannot be made deletes itself.
        if (!popup->CreatePopup(grid, screenPoint.x, screenPoint.y, nullptr))
            return nullptr;
        // The cell knows its popup before the focus leaves its editor.
        item->SetPopup(popup);
        bar.SetFocus();
        return popup;
    }
};

// The looks give a calendar in its dialog look (visual-manager style) the dialog colours.
class CalendarLookServices : public CLxCalendarLookServices {
public:
    BOOL CalendarDialogLook(CWnd* window) override
    {
        auto* calendar = DYNAMIC_DOWNCAST(CLxCalendar, window);
        return calendar != nullptr && calendar->visualManagerStyle;
    }
    BOOL ReadCalendarBar(CLxBaseControlBar* bar, LxBarLook& look) override
    {
        if (DYNAMIC_DOWNCAST(CLxCalendarBar, bar) == nullptr)
            return FALSE;
        look.barClass = LxBarClassCalendarBar;
        return TRUE;
    }
};

// A calendar dropped down as a popup takes the wheel while it has the focus.
class CalendarServices : public CLxCalendarServices {
public:
    BOOL IsPopupCalendar(CWnd* window) override
    {
        auto* calendar = DYNAMIC_DOWNCAST(CLxCalendar, window);
        return calendar != nullptr && calendar->popupMode;
    }
};

} // namespace

void LxRegisterCalendarLayer()
{
    static CalendarServices services;
    LxSetCalendarServices(&services);
    static CalendarGridEditors editors;
    LxSetGridEditorServices(&editors);
    static CalendarLookServices looks;
    LxSetCalendarLookServices(&looks);
    LxMarkLayerRegistered("calendar");
}
