// Role records through which the looks read headers, tasks panes and property controls (see LookServices.h).
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/FrameworkWnd.h"

struct LxHeaderLook
{
    BOOL inDialog = FALSE;           // placed in a dialog
    BOOL visualManagerMode = FALSE;  // set by "LXM_ONSETCONTROLVMMODE"
    DWORD style = 0;                 // header styles (HDS_FILTERBAR 0x100)
};

// The tasks pane's own metrics (-1: the manager's default) and its word-wrap options.
struct LxTasksPaneLook
{
    int captionOffsetX = -1;
    int captionOffsetY = -1;
    int iconToTextGap = -1;
    BOOL wrapTasks = FALSE;
    BOOL wrapLabels = FALSE;
};

struct LxTasksGroupLook
{
    CRect caption;
    BOOL special = FALSE;
    BOOL collapsed = FALSE;
    BOOL toolBoxMode = FALSE; // a group of a tool box
    HICON icon = nullptr;
    CSize iconSize;
    CString name;
    COLORREF textColor = (COLORREF)-1;
    COLORREF hotTextColor = (COLORREF)-1;
    LxTasksPaneLook pane;
};

struct LxTaskLook
{
    CRect rect;
    BOOL separator = FALSE;
    int image = -1;
    CString text;
    BOOL isLabel = FALSE; // a label, not a command
    BOOL enabled = TRUE;
    BOOL bold = FALSE;
    COLORREF textColor = (COLORREF)-1;
    COLORREF hotTextColor = (COLORREF)-1;
    LxTasksPaneLook pane;
};
