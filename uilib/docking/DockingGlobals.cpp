// Process-wide values of the docking layer.
#include "framework/Pch.h"
#include "uilib/docking/DockingGlobals.h"

// Holds the docking layer's shared settings, paint lock, registry section names and message
// numbers. The lock, names and messages are set up by code during static initialisation, so static
// constructors in other files cannot count on them.
int g_defaultDockingMode = DockingModeOutline;
BOOL g_dockLayoutApplying = FALSE;
int g_dockSensitivity = 15;
int g_dockDelayDockBar = 200;
int g_dockDelayPane = 220;
BOOL g_dockLayoutSuspended = FALSE;
BOOL g_barPaintSwitch = FALSE;
CRITICAL_SECTION g_barPaintLock;

namespace {

struct BarPaintLockOwner
{
    BarPaintLockOwner() { ::InitializeCriticalSection(&g_barPaintLock); }
    ~BarPaintLockOwner() { ::DeleteCriticalSection(&g_barPaintLock); }
};

// Ties the lock's lifetime to the module: ready before the program's main code, deleted at exit.
const BarPaintLockOwner barPaintLockOwner;

} // namespace

const CString g_baseBarsProfile(L"DIRUBaseControlBars");
const CString g_controlBarsProfile(L"ZIVControlBars");
const CString g_dockManagersProfile(L"DIRUDockManagers");
CRuntimeClass* g_sliderClass = nullptr;

// Windows returns the same number for the same string throughout a session, so separate modules
// agree on it.
const UINT LXMSG_CHECKEMPTYMINIFRAME = ::RegisterWindowMessage(L"LXMSG_CHECKEMPTYMINIFRAME");
const UINT LXTOOLBAR_POPUPMENU = ::RegisterWindowMessage(L"LXTOOLBAR_POPUPMENU");
const UINT LXM_ON_MOVE_DOCK_BAR = ::RegisterWindowMessage(L"LXM_ON_MOVE_DOCK_BAR");
