// DIRU_AUTOHIDEBAR_SAVE_INFO: the saved record of one auto-hidden pane in a frame's docking layout.
#pragma once
#include "framework/FrameworkCore.h"

#include <vector>

class CArchive;
class CLxDockingControlBar;

struct DIRU_AUTOHIDEBAR_SAVE_INFO
{
    // Storing writes the fields of the pane (which must be set); loading reads them into the record.
    void Serialize(CArchive& ar);

    int paneId = -1;
    DWORD alignment = 0;
    BOOL visible = FALSE;
    CRect rect;
    std::vector<UINT> siblingIds;
    int groupFlag1 = 1;
    int groupFlag2 = 1;
    int groupFlag3 = 1;
    CLxDockingControlBar* pane = nullptr;
};
