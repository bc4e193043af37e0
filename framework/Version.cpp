// The framework layer's build identification.
#include "framework/Pch.h"

extern "C" const wchar_t* LxFrameworkName()
{
    return L"framework";
}
