// The program's application object; the framework's entry point runs it.
#include "framework/Pch.h"
#include "app/App.h"

namespace {

// The instance probe runs right after the application object is constructed, and its handle is closed at exit.
struct InstanceProbe {
    InstanceProbe() { ProbeInstanceMutex(); }
    ~InstanceProbe() { CloseInstanceMutex(); }
};

CTovraneApp theApp;
InstanceProbe theInstanceProbe;

} // namespace
