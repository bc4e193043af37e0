// Everything the grid area registers for lower areas.
#include "framework/Pch.h"
#include "uilib/grid/GridLayer.h"

#include "uilib/grid/GridCtrl.h"
#include "uilib/visual/GridLookAccess.h"
#include "uilib/visual/LookServices.h"

namespace {

// What the base look reads of a grid.
class GridLookServices : public CLxGridLookServices {
public:
    BOOL ReadGrid(CLxGridCtrl* grid, LxGridLook& look) override;
};

// Reads the grid's state afresh on each call and keeps nothing between calls. The grid must not be
// null, and the result is TRUE in every case.
BOOL GridLookServices::ReadGrid(CLxGridCtrl* grid, LxGridLook& look)
{
    look.focused = grid->IsFocused();
    look.inFrame = grid->IsUseBarColors();
    look.greyed = grid->IsGreyed();
    look.background = grid->GetColorTheme().background;
    look.horzLine = grid->GetColorTheme().horzLine;
    look.vertLine = grid->GetColorTheme().vertLine;
    look.sortedColumnColor = grid->GetBackgroundColor();
    look.colorTheme = grid->IsVisualManagerColorTheme();
    look.gridLines = grid->IsGridLinesEnabled();
    // The comparison turns the masked bit into 0 or 1; without it the field would receive 0x100.
    look.fullHeightSeparators = (grid->GetHeaderFlags() & 0x100) != 0;
    look.layoutSuspended = grid->IsLayoutSuspended();
    return TRUE;
}

} // namespace

void LxRegisterGridLayer()
{
    // Static because its address is handed out below and must outlive this call; a repeated call
    // passes the same object.
    static GridLookServices services;
    LxSetGridLookServices(&services);
    // The name must match the one LxEnsureGridLayer asks about.
    LxMarkLayerRegistered("grid");
}
