// Resource and command ids of the frames tests.
#pragma once

#define IDR_FRAMETEST 2500
#define ID_FRAMETEST_VIEWCMD 34500
#define ID_FRAMETEST_ACCEL 34501
#define ID_FRAMETEST_OPEN 34502
