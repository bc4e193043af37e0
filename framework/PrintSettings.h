// CPendingPrintSettings and CPrintSettingsServices: print settings chosen before the print command, which the
// command then uses in place of the print dialog.
#pragma once
#include "framework/FrameworkCore.h"

// Printer, range and copies chosen ahead of printing.
struct CPendingPrintSettings {
    DWORD flags = 0; // PD_SELECTION, PD_PAGENUMS, PD_COLLATE and PD_PRINTTOFILE as chosen
    WORD fromPage = 0;
    WORD toPage = 0;
    WORD copies = 1;
    HGLOBAL hDevNames = nullptr; // the printer
    HGLOBAL hDevMode = nullptr;  // its device mode, or null for the driver's defaults
};

// Registered by the layer that lets the user choose the printing ahead of the print command. The default has
// nothing pending.
class CPrintSettingsServices {
public:
    virtual ~CPrintSettingsServices() = default;
    // When settings with a printer are pending: hands them over (the caller then owns both handles), clears them and
    // answers TRUE. FALSE (the default) leaves settings as they were.
    virtual BOOL TakePendingSettings(CPendingPrintSettings& settings);
};

// The registered services, or the default while none are. The setter keeps the object (not owned; null: back to
// the default) and returns the previous one.
CPrintSettingsServices& AfxPrintSettingsServices();
CPrintSettingsServices* AfxSetPrintSettingsServices(CPrintSettingsServices* services);
