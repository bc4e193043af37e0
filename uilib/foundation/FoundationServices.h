// The services of higher uilib areas that the foundation calls: one interface per providing area.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

class CLxFrameImpl;
class CLxToolbarMenuButton;
class CLxWorkspace;

// Registered by the visual area: the current look's options for image strips, the chosen look after a
// power resume, and drop shadows through a shadow renderer. The defaults are those of the base look.
class CLxVisualServices : public CLxLayerServices {
public:
    virtual BOOL ShadowHighlightedImages();  // FALSE
    virtual BOOL EmbossDisabledImages();     // TRUE
    virtual COLORREF ImageFadeBaseColor();   // the bar face colour
    virtual double ImageLightness();         // 1.0
    virtual COLORREF ImageShadowColor();     // -1: none
    // Re-creates the chosen look after a power resume; default: nothing.
    virtual void ReloadLooks();
    // Draws a prebuilt shadow into the captured area of a memory DC. FALSE (the default): the caller draws
    // the per-pixel shadow instead.
    virtual BOOL DrawShadowImage(HDC memDC, const CRect& area, int depth, COLORREF baseColor, int minPercent,
                                 int maxPercent, BOOL mirror);
};

// Registered by the dialogs area: the visual-manager mode of a parent that carries one.
class CLxDialogServices : public CLxLayerServices {
public:
    // FALSE (the default): the parent is no library dialog; else the dialog's mode out.
    virtual BOOL QueryParentVisualStyle(CWnd* parent, BOOL* visualManagerStyle);
    // Whether the window is a library dialog or property sheet that was made with a full caption; its frame
    // borders count that caption even after its style gave up WS_BORDER for a caption drawn by the library.
    virtual BOOL HasLibraryCaption(CWnd* window);
};

// Registered by the sheets area: the visual-manager mode of a library property page and the stored placement of a
// library property sheet.
class CLxSheetServices : public CLxLayerServices {
public:
    // FALSE (the default): the window is no library property page; else the page's own answer out (its
    // overridable query, which a page may answer otherwise than its implementation's switch).
    virtual BOOL QueryPropertyPageVisualStyle(CWnd* window, BOOL* visualManagerStyle);
    // FALSE (the default), applying nothing: the window is no library property sheet; else the placement goes
    // through the sheet's overridable placement operation, whose answer comes out.
    virtual BOOL ApplyPropertySheetPlacement(CWnd* window, WINDOWPLACEMENT& placement, BOOL* applied);
};

// Registered by the toolbars area: toolbar steps of saving and loading, live toolbars, context menus.
// The defaults do nothing and answer "not shown".
class CLxToolbarServices : public CLxLayerServices {
public:
    // Every live toolbar: the record's fonts were re-created.
    virtual void FontsChanged();
    // Whether a live library toolbar exists (FALSE, the default, when none does); such toolbars refresh the
    // record's fonts on a font setting change themselves.
    virtual BOOL AnyLiveToolBar();
    // Toolbar parameters (before the command manager).
    virtual void LoadToolBarParameters(LPCTSTR section);
    virtual void SaveToolBarParameters(LPCTSTR section);
    // Toolbar image reset after a load, the user image strip save, and recording of changed images.
    virtual void ResetToolBarImages(CLxFrameImpl* frame);
    virtual void SaveUserImages();
    virtual void SetRecordImages(BOOL record);
    virtual BOOL ShowContextPopupMenu(UINT menuId, CPoint point, CWnd* owner);
    // A library popup menu is open, or toolbar customisation is on: bars then show no context menu.
    virtual BOOL MenuOrCustomizeActive();
    // The open library popup menu that owns the keyboard; null (the default) when none is open.
    virtual CWnd* ActivePopupMenu();
    // Repaints the drop shadows of the open popup menu and its parents (nothing by default).
    virtual void UpdateMenuShadows();
    // Makes the process's keyboard manager unless one exists (made tells whether this call made it); FALSE (the
    // default) when none can be made.
    virtual BOOL CreateKeyboardManager(BOOL& made);
    // Deletes the process's keyboard manager, when there is one.
    virtual void DeleteKeyboardManager();
};

// Registered by the docking area. The defaults do nothing and answer FALSE.
class CLxDockingServices : public CLxLayerServices {
public:
    // Dock managers: the smart-docking markers are stale after a colour change.
    virtual void ColorsChanged();
    // Dialog bars: the parent takes no themed background.
    virtual BOOL IsThemelessParent(CWnd* parent);
    // The frame a dock manager lays out, or null.
    virtual CFrameWnd* DockSiteOf(CObject* manager);
    // FALSE (the default): the window is no dialog bar; else the bar's visual-manager mode out.
    virtual BOOL QueryDialogBarVisualStyle(CWnd* window, BOOL* visualManagerStyle);
    // TRUE when the window is a floating mini frame; its owner out is the live window it belongs to (null
    // when that window is gone).
    virtual BOOL MiniFrameOwner(CWnd* window, CWnd*& owner);
};

// Registered by the frames area: what the workspace does with frames. The defaults do nothing, answer
// null and FALSE.
class CLxFrameServices : public CLxLayerServices {
public:
    virtual CWnd* FrameWindowOf(CLxFrameImpl* frame);
    // The implementation object of a library frame or MDI frame window.
    virtual CLxFrameImpl* FrameImplOf(CFrameWnd* frame);
    // Everything done with a frame: menu bar, input mode, rebars, toolbars, docking state.
    // The load answers whether a toolbar reported changed resource items.
    virtual BOOL LoadFrameState(CLxWorkspace& workspace, CLxFrameImpl* frame, LPCTSTR section);
    virtual void SaveFrameState(CLxWorkspace& workspace, CLxFrameImpl* frame, LPCTSTR section);
    // The input managers (keyboard, mouse, context menus, user tools).
    virtual void LoadManagers(LPCTSTR section, CLxFrameImpl* frame);
    virtual void SaveManagers(LPCTSTR section, CLxFrameImpl* frame);
    virtual BOOL ExecuteViewDoubleClick(CWnd* window, int viewId);
    // The library's in-place frame that is active in a container, or null.
    virtual CFrameWnd* ActiveInPlaceFrame();
    // Gives the activation back to the MDI frame recorded when a bar's command started.
    virtual void RestoreActiveMDIFrame();
    // The library MDI frame window that was active last (a detached frame), while it exists; else null.
    virtual CWnd* ActiveMDIFrameWindow();
    // A popup menu asks its frame before it shows: -1 (the default) when the frame is no library frame, else 1
    // when the menu may show and 0 when it must not.
    virtual int ShowPopupMenu(CFrameWnd* frame, CWnd* menu);
    // A popup menu of the frame closes.
    virtual void ClosePopupMenu(CFrameWnd* frame, CWnd* menu);
    // A menu bar's window was created on the frame; TRUE when the frame built the bar from its menu.
    virtual BOOL MenuBarCreated(CWnd* frame, CWnd* menuBar);
    // A library frame re-lays out its docking (dock bars ask it); FALSE for a frame of no library kind.
    virtual BOOL AdjustDockingLayout(CFrameWnd* frame);
    // Whether the bar's control id lies in the frame's range of user-defined toolbar ids.
    virtual BOOL IsUserToolBar(CFrameWnd* frame, CWnd* bar);
    // The frame's torn-off tool bars: FALSE for a frame of no library kind, else the bar torn off under the
    // control id (null when none) comes back; adding and removing one.
    virtual BOOL FindTearOffBar(CFrameWnd* frame, UINT id, CWnd*& bar);
    virtual void AddTearOffBar(CFrameWnd* frame, CWnd* bar);
    virtual void RemoveTearOffBar(CFrameWnd* frame, CWnd* bar);
    // Whether the frame lets the menu be torn off into the bar: the frame's answer, TRUE (the default) for a frame
    // of no library kind.
    virtual BOOL AllowsTearOff(CFrameWnd* frame, CWnd* menu, CWnd* bar);
    // The frame's menu bar reloaded its default menu: the frame shows that one when no document menu applies.
    virtual void SetDefaultMenu(CFrameWnd* frame, HMENU menu);
    // Whether the window is a library MDI child frame.
    virtual BOOL IsMDIChildFrame(CWnd* window);
    // A menu item without an image of its own asks the frame to draw one into the rectangle; FALSE (the default)
    // when the frame is of no library kind or drew nothing.
    virtual BOOL DrawMenuImage(CFrameWnd* frame, CDC* dc, CLxToolbarMenuButton* item, const CRect& rect);
    // A popup menu's logo band is painted: the frame draws the logo into it; nothing by default.
    virtual void DrawMenuLogo(CFrameWnd* frame, CDC* dc, CWnd* menu, const CRect& band);
};

// Registered by the calendar area; default: no window is a calendar.
class CLxCalendarServices : public CLxLayerServices {
public:
    // Whether the window is a library calendar shown as a popup (one that deletes itself with its window).
    virtual BOOL IsPopupCalendar(CWnd* window);
};

// Registered by the graphics area; default: nothing to release.
class CLxGraphicsServices : public CLxLayerServices {
public:
    // The graphics managers release their Direct2D factories.
    virtual void ReleaseDirect2D();
};

// The registered services of each area, or the defaults above while it has not registered. Each setter
// takes the provider's object (kept, not owned; null: back to the default) and returns the previous one.
CLxVisualServices& LxVisualServices();
CLxVisualServices* LxSetVisualServices(CLxVisualServices* services);
CLxDialogServices& LxDialogServices();
CLxDialogServices* LxSetDialogServices(CLxDialogServices* services);
CLxSheetServices& LxSheetServices();
CLxSheetServices* LxSetSheetServices(CLxSheetServices* services);
CLxToolbarServices& LxToolbarServices();
CLxToolbarServices* LxSetToolbarServices(CLxToolbarServices* services);
CLxDockingServices& LxDockingServices();
CLxDockingServices* LxSetDockingServices(CLxDockingServices* services);
CLxFrameServices& LxFrameServices();
CLxFrameServices* LxSetFrameServices(CLxFrameServices* services);
CLxCalendarServices& LxCalendarServices();
CLxCalendarServices* LxSetCalendarServices(CLxCalendarServices* services);
CLxGraphicsServices& LxGraphicsServices();
CLxGraphicsServices* LxSetGraphicsServices(CLxGraphicsServices* services);
