// The image strips' shared drawing switches: msimg32's AlphaBlend binding and the glass flag.
#include "framework/Pch.h"
#include "uilib/foundation/ImageSwitches.h"
#include "uilib/foundation/GlobalUiData.h"
#include "uilib/foundation/ToolBarImages.h"

namespace LxImageSwitches {

// One binding for the whole library: the image strips' own, bound when the first strip is made.
LxAlphaBlendFn AlphaBlendFn()
{
    return CLxToolBarImages::alphaBlendFn;
}

void SetAlphaBlendFn(LxAlphaBlendFn fn)
{
    CLxToolBarImages::alphaBlendFn = fn;
}

// One switch for the whole library: the image strips' own, which the strips and the menu glyphs read.
BOOL DrawingOnGlass()
{
    return CLxToolBarImages::drawingOnGlass;
}

void SetDrawingOnGlass(BOOL onGlass)
{
    CLxToolBarImages::drawingOnGlass = onGlass;
}

void RebindMsimg32()
{
    if (!CLxToolBarImages::alphaBlendFn)
        return;
    HMODULE module = ::LoadLibraryW(L"msimg32.dll");
    CLxToolBarImages::alphaBlendFn =
        module ? reinterpret_cast<LxAlphaBlendFn>(::GetProcAddress(module, "AlphaBlend")) : nullptr;
    CLxToolBarImages::transparentBltFn =
        module && !g_globalUiData.isWin9x
            ? reinterpret_cast<CLxToolBarImages::TransparentBltFn>(::GetProcAddress(module, "TransparentBlt"))
            : nullptr;
    // The strips keep one reference to the module, freed at exit.
    if (CLxToolBarImages::msimg32Module)
        ::FreeLibrary(CLxToolBarImages::msimg32Module);
    CLxToolBarImages::msimg32Module = module;
}

} // namespace LxImageSwitches
