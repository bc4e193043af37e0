// Resource and command ids of the MDI frame tests.
#pragma once

#define IDR_MDITEST_FRAME 2650
#define IDR_MDITEST_DOC 2651
#define ID_MDITEST_OPEN 34600
#define ID_MDITEST_COPY 34601
