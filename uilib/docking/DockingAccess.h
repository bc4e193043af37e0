// What the docking layer asks of the layers above it; the toolbar layer installs the answers.
#pragma once
#include "framework/FrameworkCore.h"

struct LxDockingToolbarAccess
{
    // A library popup menu is open, or tool-bar customisation is on: bars then show no context menu.
    // Null: neither.
    static BOOL (*menuOrCustomizeActive)();

    static BOOL MenuOrCustomizeActive() { return menuOrCustomizeActive != nullptr && menuOrCustomizeActive(); }
};
