// The image strips' shared drawing switches: msimg32's AlphaBlend binding and the glass flag.
#include "framework/Pch.h"
#include "uilib/foundation/ImageSwitches.h"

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

BOOL g_drawingOnGlass = FALSE;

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

BOOL DrawingOnGlass()
{
    return g_drawingOnGlass;
}

void SetDrawingOnGlass(BOOL onGlass)
{
    g_drawingOnGlass = onGlass;
}

void RebindAlphaBlend()
{
    if (Binding().fn)
        Binding().Bind();
}

} // namespace LxImageSwitches
