// Registered window messages of the library controls and their tooltips.
#pragma once
#include <windows.h>

// Sent by the dialog implementation to the children of a backstage page; controls note it and answer 0.
extern const UINT LXM_ONSETCONTROBACKSTAGEMMODE;
// Asks tooltip owners to recreate their tooltip controls; wParam holds the tooltip kinds (0xFFFF: all).
extern const UINT LXM_UPDATETOOLTIPS;
// Sent by a library tooltip to its owner: lParam points to a CSize to fill; non-zero: the owner draws the image.
extern const UINT LXM_GET_TOOLTIP_IMAGE_SIZE;
// Sent by a library tooltip to its owner: wParam the DC, lParam the image rectangle; the answer is the result.
extern const UINT LXM_ON_DRAW_TOOLTIP_IMAGE;
