// CLxGridEditorServices: the date-time and colour editors that grid cells open, offered by a higher area.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

class CLxGridColorItem;

// Registered by the calendar area. Without it the date-time editor is the system's date-time picker and a
// colour cell opens no popup (its text is still edited).
class CLxGridEditorServices : public CLxLayerServices {
public:
    // A date-time editor (owned by the caller) over a rectangle of the grid, showing a value with the given
    // part flags (0x12 date, 0x84 time, 0x100 seconds); null when no window could be made.
    virtual CWnd* CreateDateTimeEditor(CWnd* grid, const CRect& rect, UINT id, DATE value, DWORD state);
    virtual BOOL IsDateTimeEditor(CWnd* editor);
    // TRUE while the editor's drop-down calendar is open.
    virtual BOOL IsDateTimeDropped(CWnd* editor);
    virtual BOOL GetDateTimeValue(CWnd* editor, DATE& value);
    // Opens the colour popup of a cell at a screen point; it reports through the grid's UpdateColorItem and
    // OnCloseColorPopup. Null when there is none.
    virtual CWnd* OpenColorPopup(CLxGridColorItem* item, CWnd* grid, CPoint screenPoint);
};

CLxGridEditorServices& LxGridEditorServices();
CLxGridEditorServices* LxSetGridEditorServices(CLxGridEditorServices* services);
