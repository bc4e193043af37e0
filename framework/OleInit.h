// OLE start-up and shut-down of the application, and the switch that enables ActiveX control hosting.
#pragma once
#include <windows.h>

// Initialises OLE on the calling thread; FALSE when OleInitialize fails.
BOOL AfxOleInit();

// Undoes a successful AfxOleInit on the calling thread (nothing when it never succeeded).
void AfxOleTerm(BOOL bJustRevoke = FALSE);

// Whether OLE drag and drop can run on the calling thread: it lives in a single-threaded apartment, as AfxOleInit
// makes it. Without one DoDragDrop and RegisterDragDrop fail at once.
BOOL AfxOleIsReady();

// Lets windows host ActiveX controls (COleControlHost) and registers the host window class that
// dialog templates name; the controls need OLE initialised.
void AfxEnableControlContainer();

// Whether AfxEnableControlContainer has been called.
BOOL AfxIsControlContainerEnabled();
