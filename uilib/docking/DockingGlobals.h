// Process-wide values of the docking layer: default docking mode, layout flags, registry sections, messages.
#pragma once
#include "framework/FrameworkCore.h"

// Docking modes of a bar and the process-wide default.
constexpr int DockingModeImmediate = 1;
constexpr int DockingModeOutline = 2;
constexpr int DockingModeSmart = 0x80;

// Ability flags of a bar.
constexpr DWORD kBarAbilityFloat = 0x1;
constexpr DWORD kBarAbilityAutoHide = 0x2;
constexpr DWORD kBarAbilityResize = 0x4;
constexpr DWORD kBarAbilityClose = 0x8;
constexpr DWORD kBarAbilityRollUp = 0x10;

// Bar style bits beside the alignment (0xF000) bits.
constexpr DWORD kBarBorderLeft = 0x0100;
constexpr DWORD kBarBorderTop = 0x0200;
constexpr DWORD kBarBorderRight = 0x0400;
constexpr DWORD kBarBorderBottom = 0x0800;
constexpr DWORD kBarBorderAny = 0x0F00;
constexpr DWORD kBarFloating = 0x0001;
// Hidden while an in-place item is active, and by the dock manager's HideAllBars.
constexpr DWORD kBarHideInPlace = 0x0008;
constexpr DWORD kBarGripper = 0x400000;

// Docking methods of the docking and floating operations.
enum LxDockMethod
{
    DockMethodUnknown = 0,
    DockMethodMouse = 1,
    DockMethodDoubleClick = 2,
    DockMethodRestore = 3,
    DockMethodRect = 4,
    DockMethodOutline = 5,
};

extern int g_defaultDockingMode;
extern BOOL g_dockLayoutApplying;
extern int g_dockSensitivity;
// Milliseconds a dragged mini frame hovers over the same dock bar, or pane, frame edge or multi-pane
// frame, before it docks there.
extern int g_dockDelayDockBar;
extern int g_dockDelayPane;
// While set, the dock managers run no layout.
extern BOOL g_dockLayoutSuspended;
// Painting of bars inside g_barPaintLock; nothing turns the switch on.
extern BOOL g_barPaintSwitch;
extern CRITICAL_SECTION g_barPaintLock;
// Registry sections of the base bars' and the control bars' own records.
extern const CString g_baseBarsProfile;
extern const CString g_controlBarsProfile;
// Registry section of the dock managers' saved layouts.
extern const CString g_dockManagersProfile;
// The class of the sliders a loaded layout creates; null while no slider class is registered.
extern CRuntimeClass* g_sliderClass;

// Registered messages the bars send: to a mini frame that may have become empty, and to a frame
// to ask whether the bar-visibility menu may be shown.
extern const UINT LXMSG_CHECKEMPTYMINIFRAME;
extern const UINT LXTOOLBAR_POPUPMENU;
// Sent to a frame for every dock bar its layout moves: wParam the dock bar, lParam a POINT* with the old
// top-left corner minus the new one.
extern const UINT LXM_ON_MOVE_DOCK_BAR;
