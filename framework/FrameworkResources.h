// The framework's own string resources (framework/Framework.rc): prompts in the block from 0xF120, which no
// program or library area uses.
#pragma once

// Print preview found no printer: the user is told to install one.
#define AFX_IDP_NO_PRINTER_INSTALLED 0xF120
