// Resource and command ids of the frame's menu bar tests.
#pragma once

#define IDR_MENUJOIN 2600
#define ID_MENUJOIN_OPEN 34520
#define ID_MENUJOIN_SAVE 34521
#define ID_MENUJOIN_COPY 34522
#define ID_MENUJOIN_PASTE 34523
