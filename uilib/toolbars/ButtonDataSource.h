// CLxButtonDataSource: the framework's OLE data source as the toolbars use it for dragged buttons.
#pragma once
#include "framework/FrameworkCore.h"
#include "framework/OleDragDrop.h"

class CLxButtonDataSource : public COleDataSource {
public:
    CLxButtonDataSource() = default;

    // Whether a global-memory block is cached under the format.
    BOOL HasFormat(CLIPFORMAT format) const;
    // Gives up the creator's reference; the source goes with the last one.
    ULONG Release() { return InternalRelease(); }

protected:
    ~CLxButtonDataSource() override = default;
};
