// Framework layer: the dispatch driver, variants of automation, images over GDI+ and control hosting.
#pragma once
#include "framework/OleInit.h"
#include "framework/DispatchDriver.h"
#include "framework/Image.h"
#include "framework/OleControlSite.h"
#include "framework/OleControlWnd.h"
#include "framework/OleIPFrameWnd.h"
#include "framework/OleServerDoc.h"
#include "framework/OleClientItem.h"
#include "framework/OleDragDrop.h"
