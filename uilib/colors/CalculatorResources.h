// Resource ids of the calculator.
#pragma once

// The key image strip: 36 images of 25 x 20.
#define IDB_LX_CALCULATOR_KEYS 17140
