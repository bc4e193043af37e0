// Answers the toolbar layer installs for the docking layer.
#include "framework/Pch.h"
#include "uilib/docking/DockingAccess.h"

BOOL (*LxDockingToolbarAccess::menuOrCustomizeActive)() = nullptr;
