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

BOOL GridLookServices::ReadGrid(CLxGridCtrl* grid, LxGridLook& look)
{
    look.focused = grid->m_bHasFocus;
    look.inFrame = grid->m_bUseBarColors;
    look.greyed = grid->GetSafeHwnd() != nullptr && !grid->IsWindowEnabled();
    look.background = grid->m_ColorData.background;
    look.horzLine = grid->m_ColorData.horzLine;
    look.vertLine = grid->m_ColorData.vertLine;
    look.sortedColumnColor = grid->m_clrBackground;
    look.colorTheme = grid->m_bVisualManagerColors;
    return TRUE;
}

} // namespace

void LxRegisterGridLayer()
{
    static GridLookServices services;
    LxSetGridLookServices(&services);
    LxMarkLayerRegistered("grid");
}
