// G(): the library's global drawing data, as the look's drawing files read it.
#pragma once
#include "uilib/foundation/GlobalUiData.h"

inline GlobalUiData& G()
{
    return g_globalUiData;
}
