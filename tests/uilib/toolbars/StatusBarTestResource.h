// Resource ids of the status bar and keyboard manager tests.
#pragma once

#define IDA_STATUS_SHORTCUTS 2200
#define IDS_STATUS_MISSING 2299

#define ID_STATUS_NEW 34200
#define ID_STATUS_REFRESH 34201
#define ID_STATUS_SAVE 34202
#define ID_STATUS_MAILBOX 34203
#define ID_STATUS_PROGRESS 34204
#define ID_STATUS_LOCKED 34205
