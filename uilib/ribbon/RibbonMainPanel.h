// CLxRibbonMainPanel: the application menu's panel: commands, the recent files list and the bottom buttons.
#pragma once
#include "uilib/ribbon/RibbonPanel.h"

class CLxRibbonBar;
class CLxRibbonMainButton;
class CLxRibbonRecentFilesList;
class CLxRibbonSearchBox;

class CLxRibbonMainPanel : public CLxRibbonPanel {
    DECLARE_DYNCREATE(CLxRibbonMainPanel)
public:
    CLxRibbonMainPanel();

    void CopyFrom(CLxRibbonPanel& other) override;
    BOOL IsMainPanel() const override { return TRUE; }
    void RecalcWidths(CDC* pDC, int height) override;
    // Commands go after the commands already added, before the recent files list and the bottom buttons.
    void Add(CLxBaseRibbonElement* element) override;
    BOOL HasMenuLook() const override { return TRUE; }
    void Draw(CDC* pDC) override;
    void RecalcLayout(CDC* pDC, CRect layoutRect) override;
    // Draws the application button over the menu's frame where the two meet.
    void OnDrawMenuFrame(CDC* pDC, CLxRibbonPanelMenuBar* menuBar) override;
    // A press on the application button's place closes the menu (null answer).
    CLxBaseRibbonElement* MouseButtonDown(CPoint point) override;

    // The recent files list's rectangle less its border and the menu shadow; FALSE without a list.
    BOOL GetRecentFilesRect(CRect& filesRect) override;
    virtual int GetMenuElementsCount() const;

    // Puts a recent files list right of the commands (replacing one added before); the panel owns it.
    CLxRibbonRecentFilesList* AddRecentFilesList(LPCTSTR label, int minWidth = 300, BOOL showPins = TRUE);
    // Appends a button to the row under the commands; the panel owns it.
    void AddToBottom(CLxBaseRibbonElement* element);
    // Puts a search box at the left of the bottom row with the grey prompt given; the panel owns it.
    CLxRibbonSearchBox* AddSearchBox(LPCTSTR promptText);
    CLxRibbonSearchBox* GetSearchBox() const { return searchBox; }
    // Shows the ribbon's commands whose text matches in place of the command column (two characters or more),
    // or the commands again; the first result becomes current.
    void Search(LPCTSTR text);
    // Up, Down and Enter among the shown results; FALSE when no results are shown or the key is another.
    BOOL OnSearchKey(UINT key);
    int GetSearchResultCount() const { return searchResultCount; }
    BOOL IsShowingSearchResults() const { return showingSearchResults; }
    int GetBottomButtonCount() const { return bottomButtonCount; }
    CLxBaseRibbonElement* GetRecentFilesList() const { return recentFilesList; }
    // The command column, reaching to the recent files list's right edge when the list is shown.
    CRect GetCommandsRect() const;
    // Draws the application button over the menu at its own place, in the window's coordinates.
    void DrawMainButton(CDC* pDC, CWnd* window);

    int bottomButtonCount = 0;
    CRect commandsRect;
    int topOffset = 0;
    CLxRibbonMainButton* mainButton = nullptr;
    CLxBaseRibbonElement* recentFilesList = nullptr;
    int minCommandsWidth = 0;
    int minRecentFilesWidth = 0;
    // The search runs each found command's update handler and leaves out the disabled ones.
    BOOL searchSkipsDisabled = FALSE;
    BOOL keepCommandsRect = FALSE;
    int contentHeight = 0;
    CRect whiteRect;
    CLxRibbonSearchBox* searchBox = nullptr;
    int searchResultCount = 0;
    BOOL showingSearchResults = FALSE;

private:
    void LayoutCommands(CDC* pDC, const CRect& layoutRect, int& y);
    void LayoutRecentFiles(CDC* pDC);
    void LayoutBottomRow(CDC* pDC, const CRect& layoutRect, int& y);
    void RemoveSearchResults();
    // Runs element's command update against the bar's frame; TRUE when it comes out disabled.
    BOOL IsSearchResultDisabled(CLxRibbonBar* bar, CLxBaseRibbonElement* element);
};
