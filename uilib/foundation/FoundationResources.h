// Resource ids of the library's own foundation resources (menu glyphs, cursors and messages).
#pragma once

#define IDB_LX_MENU_GLYPHS 16129
#define IDB_LX_MENU_GLYPHS_PNG9 17080
#define IDB_LX_MENU_GLYPHS_PNG11 17304
#define IDB_LX_MENU_GLYPHS_PNG13 17305
#define IDB_LX_MENU_GLYPHS_PNG18 17308

#define IDS_LX_SELECT_IMAGE 16001
#define IDS_LX_ENTER_TEXT 16002
#define IDS_LX_CANT_CREATE_IMAGE 16003
#define IDS_LX_CANT_CUSTOMIZE_MENUS 16007
#define IDS_LX_INTERNAL_ERROR 16008
#define IDS_LX_UNASSIGNED 16009
#define IDS_LX_COPY_IMAGE_FAILED 16010
#define IDS_LX_PASTE_IMAGE_FAILED 16004
#define IDS_LX_MENU_BAR 16006
#define IDS_LX_NEW_MENU 16014

// Cursors: a divider moved sideways and up or down, a column dragged off its header, no drop.
#define IDC_LX_SPLIT_HORZ 30980
#define IDC_LX_SPLIT_VERT 30981
#define IDC_LX_COLUMN_REMOVE 17063
#define IDC_LX_NO_DROP 30982

// Cursors of the button image editor's drawing tools (its colour picker shows 16145).
#define IDC_LX_EDIT_RECTANGLE 16140
#define IDC_LX_EDIT_ELLIPSE 16141
#define IDC_LX_EDIT_FILL 16142
#define IDC_LX_EDIT_LINE 16143
#define IDC_LX_EDIT_PENCIL 16144
