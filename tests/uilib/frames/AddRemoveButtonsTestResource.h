// Resource and command ids of the quick-customise menu tests.
#pragma once

#define IDR_QUICKBAR 2700
#define ID_QUICK_NEW 34540
#define ID_QUICK_OPEN 34541
#define ID_QUICK_SAVE 34542
#define ID_QUICK_CUSTOMIZE 34543
