// Resource ids of the dialog popup menu and context menu manager tests.
#pragma once

#define IDD_PICK_DIALOG 4201
#define IDC_PICK_EDIT 4202
#define IDC_PICK_COMBO 4203
#define IDR_CONTEXT_LIST 4210
#define IDR_CONTEXT_TREE 4211
#define ID_CONTEXT_OPEN 34401
#define ID_CONTEXT_RENAME 34402
#define ID_CONTEXT_DELETE 34403
