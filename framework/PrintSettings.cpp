// The print settings services: the registered provider or the default with nothing pending.
#include "framework/Pch.h"
#include "framework/PrintSettings.h"

namespace {

CPrintSettingsServices g_defaultPrintSettings;
CPrintSettingsServices* g_printSettings = nullptr;

} // namespace

BOOL CPrintSettingsServices::TakePendingSettings(CPendingPrintSettings&)
{
    return FALSE;
}

CPrintSettingsServices& AfxPrintSettingsServices()
{
    return g_printSettings != nullptr ? *g_printSettings : g_defaultPrintSettings;
}

CPrintSettingsServices* AfxSetPrintSettingsServices(CPrintSettingsServices* services)
{
    CPrintSettingsServices* previous = g_printSettings;
    g_printSettings = services;
    return previous;
}
