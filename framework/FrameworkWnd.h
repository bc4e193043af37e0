// Framework layer: GDI wrappers, command targets and message maps, windows, threads, the application object and control wrappers.
#pragma once
#include "framework/Gdi.h"
#include "framework/Menu.h"
#include "framework/ImageList.h"
#include "framework/CmdTarget.h"
#include "framework/MsgMap.h"
#include "framework/Wnd.h"
#include "framework/MouseWheel.h"
#include "framework/Controls.h"
#include "framework/Thread.h"
#include "framework/RecentFileList.h"
#include "framework/App.h"
