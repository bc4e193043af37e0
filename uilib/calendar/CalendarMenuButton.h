// CLxCalendarMenuButton: a toolbar or menu button that carries a date and opens a calendar popup to change it.
#pragma once
#include "framework/OleDate.h"
#include "uilib/toolbars/ToolbarMenuButton.h"

class CLxCalendarMenuButton : public CLxToolbarMenuButton {
    DECLARE_SERIAL(CLxCalendarMenuButton)
public:
    CLxCalendarMenuButton();
    CLxCalendarMenuButton(UINT id, int image, LPCTSTR text = nullptr);
    ~CLxCalendarMenuButton() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CLxToolbarButton& source) override;
    // On a bar: the button part, the arrow part (menu-glyph wide) and a border split between the two after a
    // click on the arrow; in a menu the menu item.
    void Draw(CDC* pDC, const CRect& rect, CLxToolBarImages* images, BOOL horizontal = TRUE, BOOL customizeMode = FALSE,
              BOOL highlighted = FALSE, BOOL drawBorder = TRUE, BOOL grayDisabledButtons = TRUE) override;
    int DrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL selected) override;
    CLxPopupMenu* CreatePopupMenu() override;
    // Opens the calendar popup, or closes it when it is open; FALSE when it could not open.
    BOOL OnClick(CWnd* parent, BOOL delayed = TRUE) override;
    BOOL AllowsEmptyMenu() const override { return TRUE; }

    // Sets the date; with notify every other calendar button and calendar bar of the command follows.
    virtual void SetDate(const COleDateTime& date, BOOL notify = TRUE);
    const COleDateTime& GetDate() const { return date; }

    // The date last set for each command, by any calendar button or bar of the process.
    static CMap<UINT, UINT, COleDateTime, const COleDateTime&> DatesByCommand;

    COleDateTime date;
    int extraSettings[4] = {-1, -1, -1, 0};
};
