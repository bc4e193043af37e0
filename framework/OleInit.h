// OLE start-up and shut-down of the application, and the switch that enables ActiveX control hosting.
#pragma once
#include <windows.h>

// Initialises OLE on the calling thread; FALSE when OleInitialize fails.
BOOL AfxOleInit();

// Undoes a successful AfxOleInit on the calling thread (nothing when it never succeeded).
void AfxOleTerm(BOOL bJustRevoke = FALSE);

// Whether the program initialised OLE on the calling thread: AfxOleInit succeeded there and was not undone by
// AfxOleTerm. A thread that is only in a single-threaded apartment (the library's own CoInitialize calls make one)
// is not ready: OLE drag and drop needs OleInitialize.
BOOL AfxOleIsReady();

// Lets windows host ActiveX controls (COleControlHost) and registers the host window class that
// dialog templates name; the controls need OLE initialised.
void AfxEnableControlContainer();

// Whether AfxEnableControlContainer has been called.
BOOL AfxIsControlContainerEnabled();
