// Runtime class of the slider the dock manager lays out.
#include "framework/Pch.h"
#include "uilib/docking/Slider.h"

IMPLEMENT_DYNAMIC(CLxSlider, CLxBaseControlBar)
