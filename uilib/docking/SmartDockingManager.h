// CLxSmartDockingManager: what the dock manager asks of the markers shown while a bar is dragged.
#pragma once
#include "framework/FrameworkCore.h"

class CLxSmartDockingManager : public CObject
{
public:
    // Started and shown: the markers decide where a dragged bar goes.
    virtual BOOL IsActive() const = 0;
    // The lit marker: 0 to 3 the side markers, 4 to 8 the central group, -1 none.
    virtual int GetHighlightedMarker() const = 0;
};
