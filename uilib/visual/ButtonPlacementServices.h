// CLxButtonPlacementServices: the kind of bar a tool-bar button sits on, as the image-based looks read it.
#pragma once
#include "framework/FrameworkCore.h"
#include "uilib/foundation/LayerServices.h"
#include "uilib/visual/VisualElementAccess.h"

// The bars whose buttons the image-based looks draw apart from tool-bar buttons.
enum LxButtonBarKind {
    LxButtonOnToolBar,
    LxButtonOnMenuBar,
    LxButtonOnColorBar,
    LxButtonOnOutlookBar,
};

// Registered by the toolbars area; the default answers LxButtonOnToolBar.
class CLxButtonPlacementServices : public CLxLayerServices {
public:
    virtual LxButtonBarKind BarKindOf(CLxToolbarButton* button);
};

CLxButtonPlacementServices& LxButtonPlacementServices();
// Takes the provider's object (kept, not owned; null: back to the default); returns the previous one.
CLxButtonPlacementServices* LxSetButtonPlacementServices(CLxButtonPlacementServices* services);
