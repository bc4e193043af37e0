// The Office 2007 look in its blue style, as test programs of other areas make it current.
#pragma once

#include "uilib/foundation/GlobalUiData.h"
#include "uilib/visual/VisualManager2007.h"

// Makes the Office 2007 look (blue) the current one, drawing at 32 bits a pixel, its colours read; the look.
inline CLxVisualManager2007* UseOffice2007Blue()
{
    CLxVisualManager2007::SetStyle(CLxVisualManager2007::StyleBlue);
    CLxVisualManager::SetDefaultManager(RUNTIME_CLASS(CLxVisualManager2007));
    g_globalUiData.bitsPerPixel = 32;
    auto* look = static_cast<CLxVisualManager2007*>(CLxVisualManager::GetInstance());
    look->RefreshColors();
    return look;
}
