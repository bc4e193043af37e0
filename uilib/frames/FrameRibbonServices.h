// The services of the ribbon area that the frames call: the ribbon bar's share of the frame's keys and caption.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"
#include "uilib/foundation/LayerServices.h"

class CLxToolbarMenuButton;

// Registered by the ribbon area. The defaults take no key and leave the caption to the frame.
class CLxFrameRibbonServices : public CLxLayerServices {
public:
    // A key-down the frame saw, offered to its ribbon bar; TRUE when the bar took it.
    virtual BOOL ProcessKeyTipKey(CWnd* ribbonBar, CFrameWnd* frame, UINT key, LPARAM flags);
    // A system key-up the frame saw, offered to its ribbon bar; TRUE when the bar took it.
    virtual BOOL ProcessSysKeyUp(CWnd* ribbonBar, CFrameWnd* frame, UINT key);
    // An Alt+key the frame saw, offered to its visible ribbon bar as an access key; TRUE when the bar took it.
    virtual BOOL ProcessAccessKey(CWnd* ribbonBar, UINT key);
    // Whether the ribbon bar is in its modal (locked) mode, in which Alt+F4 goes straight to the framework.
    virtual BOOL IsModal(CWnd* ribbonBar);
    // Keeps the open backstage view over the frame after the frame's layout changed.
    virtual void AdjustBackstageView(CWnd* view);
    // The MDI child whose caption buttons the ribbon bar shows (its maximised active child), or null for none.
    virtual void SetCaptionButtonsMDIChild(CWnd* ribbonBar, CWnd* child);
    // Whether the ribbon bar draws the frame's caption (the frame then drops its own).
    virtual BOOL ReplacesCaption(CWnd* ribbonBar);
    // Whether the caption the ribbon bar draws lies on desktop-composition glass, so that the system hit-tests it.
    virtual BOOL LetsSystemHitTestCaption(CWnd* ribbonBar);
    // The frame's activation, for the caption the bar draws.
    virtual void SetActiveFrameState(CWnd* ribbonBar, BOOL active);
    // The frame's new window size (not while minimised).
    virtual void FrameSized(CWnd* ribbonBar, int cx, int cy);
    // The frame's look changed; TRUE when the bar draws the caption and placed itself again.
    virtual BOOL LookChanged(CWnd* ribbonBar);
    virtual void CompositionChanged(CWnd* ribbonBar);
    // What a bar added to a frame is: 0 no ribbon bar, 1 a main ribbon bar, 2 a ribbon status bar.
    virtual int RibbonBarRole(CWnd* bar);
    // Tells the ribbon status bar whether it reaches into the frame's bottom border; TRUE when that changed.
    virtual BOOL SetStatusBarInBorder(CWnd* statusBar, BOOL inBorder);
    // Passes the frame's input mode (mouse or touch) to a ribbon bar or ribbon status bar.
    virtual void SetInputMode(CWnd* bar, int mode);
    // The ribbon bar leaves its keyboard (key-tip) mode, giving the frame the focus when asked.
    virtual void DeactivateKeyboardMode(CWnd* ribbonBar, BOOL focusFrame);
    // The ribbon bar lays itself out again (after its frame loaded its state).
    virtual void RecalcLayout(CWnd* ribbonBar);
    // The ribbon bar drops every panel's cached widths and lays itself and its frame out again (after the user
    // tools changed).
    virtual void ForceRecalcLayout(CWnd* ribbonBar);
    // Whether the ribbon bar asks for its backstage view as soon as its frame is loaded.
    virtual BOOL WantsBackstageAtStart(CWnd* ribbonBar);
    // Opens the ribbon bar's backstage view over its frame; TRUE when it opened.
    virtual BOOL ShowBackstageView(CWnd* ribbonBar);
    // Minimises or restores the ribbon bar when it allows that now; TRUE when it did.
    virtual BOOL ToggleMinimize(CWnd* ribbonBar);
    // What a click at the point (the bar's client coordinates) lands on, for an open backstage view: 0 nothing or a
    // caption button, 1 another element (the view closes), 2 the application button or the view's close button
    // (the view closes and the click is consumed).
    virtual int BackstageClickTarget(CWnd* ribbonBar, CPoint point);
    // The command of the ribbon element whose tooltip carries the help tip now; 0 for none.
    virtual UINT CurrentHelpCommand(CWnd* ribbonBar);
    // Tells the ribbon bar that help for its current command is requested: its tooltip goes.
    virtual void NotifyChildWindow(CWnd* ribbonBar);
    // Whether the view is the library's print preview view, which the frames place over what the bars leave.
    virtual BOOL IsPrintPreviewView(CWnd* view);
    // Whether the toolbar is one of the print preview's own toolbars, the only ones that take access keys then.
    virtual BOOL IsPrintPreviewToolBar(CWnd* bar);
    // Draws the ribbon's image of the menu item's command centred in the rectangle; FALSE when it has none.
    virtual BOOL DrawMenuImage(CWnd* ribbonBar, CDC* dc, CLxToolbarMenuButton* item, const CRect& rect);
};

// The ribbon area's services, or the default while it has not registered. The setter takes the provider's object
// (kept, not owned; null: back to the default) and returns the previous one.
CLxFrameRibbonServices& LxFrameRibbonServices();
CLxFrameRibbonServices* LxSetFrameRibbonServices(CLxFrameRibbonServices* services);
