// Resource ids of the toolbar input tests.
#pragma once

#define ID_INPUT_SAVE 34101
#define ID_INPUT_NOTIP 34102
#define ID_INPUT_PLAIN 34103
#define ID_INPUT_EMPTYTIP 34104
#define ID_INPUT_TWOLINES 34105
