// CLxWinApp: the library's application class, with the settings that frames read when they make toolbars.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

class CLxWinApp : public CWinApp {
    DECLARE_DYNAMIC(CLxWinApp)
public:
    explicit CLxWinApp(LPCTSTR appName = nullptr);
    ~CLxWinApp() override;

    // The customise button that toolbars made by the user get: its command, its text and whether it is on.
    struct CustomizeButtonSettings {
        UINT commandId = 0;
        CString text;
        BOOL enabled = FALSE;
    };

    // Gives new user-defined toolbars a customise button with the command and text; 0 turns it off.
    void EnableUserToolBarCustomizeButton(UINT commandId, LPCTSTR text);
    const CustomizeButtonSettings& GetUserToolBarCustomizeButton() const { return m_userToolBarCustomize; }

protected:
    CustomizeButtonSettings m_userToolBarCustomize;
};
