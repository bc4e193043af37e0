// Resource ids of the outlook bar and toolbox images.
#pragma once

#define IDB_LX_TOOLBOX_TOOLS 17260
#define IDB_LX_OUTLOOK_BACKGROUND 17261
