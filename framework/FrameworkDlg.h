// Framework layer: dialogs, data exchange, property sheets, common dialogs, frames, documents, views and splitters.
#pragma once
#include "framework/WaitCursor.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/PropertySheet.h"
#include "framework/CommonDialogs.h"
#include "framework/FrameWnd.h"
#include "framework/MDIFrameWnd.h"
#include "framework/MiniFrame.h"
#include "framework/View.h"
#include "framework/Document.h"
#include "framework/DocTemplate.h"
#include "framework/Splitter.h"
