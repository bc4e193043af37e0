// Resource ids of the customisation tests.
#pragma once

#define IDR_CUSTTEST 900
#define ID_CT_NEW 32801
#define ID_CT_OPEN 32802
#define ID_CT_SAVE 32803
#define ID_CT_EXIT 32804
#define ID_CT_CUT 32805
#define ID_CT_COPY 32806
#define ID_CT_PASTE 32807
#define ID_CT_HOMEPAGE 32808
#define ID_CT_ABOUT 32809
#define ID_CT_NOTEXT 32810
#define ID_CT_COPY_SPECIAL 32811
// The context menu, and the arguments and initial-folder menus of the tools page with their texts.
#define IDR_CT_CONTEXT 901
#define IDR_CT_ARGUMENTS 902
#define IDR_CT_FOLDERS 903
#define ID_CT_ARG_PATH 32820
#define ID_CT_ARG_NAME 32821
#define ID_CT_DIR_CURRENT 32822
#define ID_CT_DIR_TARGET 32823
#define IDR_CUSTDOC 904
// A document kind with a menu of its own, for the menu page.
#define IDR_CUSTSHEETDOC 906
