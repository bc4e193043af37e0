// The image strips' shared drawing switches: msimg32's AlphaBlend binding and the glass flag.
#include "framework/Pch.h"
#include "uilib/foundation/ImageSwitches.h"
#include "uilib/foundation/ToolBarImages.h"

namespace {

struct AlphaBlendBinding
{
    HMODULE module = nullptr;
    LxAlphaBlendFn fn = nullptr;

    AlphaBlendBinding() { Bind(); }

    void Bind()
    {
        module = LoadLibraryW(L"msimg32.dll");
        fn = module ? reinterpret_cast<LxAlphaBlendFn>(GetProcAddress(module, "AlphaBlend")) : nullptr;
    }
};

AlphaBlendBinding& Binding()
{
    static AlphaBlendBinding binding;
    return binding;
}

} // namespace

namespace LxImageSwitches {

LxAlphaBlendFn AlphaBlendFn()
{
    return Binding().fn;
}

void SetAlphaBlendFn(LxAlphaBlendFn fn)
{
    Binding().fn = fn;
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

void RebindAlphaBlend()
{
    if (Binding().fn)
        Binding().Bind();
}

} // namespace LxImageSwitches
