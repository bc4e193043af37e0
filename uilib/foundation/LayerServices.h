// CLxLayerServices and CLxServicesSlot: how a higher uilib area offers its services to lower ones.
#pragma once
#include "framework/FrameworkCore.h"

// Base of every services interface. A lower area declares the interface with default bodies (what happens
// while the providing area is absent); the providing area derives from it and registers one object at start.
class CLxLayerServices {
public:
    virtual ~CLxLayerServices() = default;
};

// Where one services interface is kept: the object its provider registered, else the interface's default.
// Slots are namespace-scope objects of the declaring area; every slot linked into the program is listed.
class CLxServicesSlot {
public:
    // provider: the uilib area that registers the services ("grid"); name: the interface, for reports.
    CLxServicesSlot(const char* provider, const char* name, CLxLayerServices& defaults);
    CLxServicesSlot(const CLxServicesSlot&) = delete;
    CLxServicesSlot& operator=(const CLxServicesSlot&) = delete;

    CLxLayerServices& Current() const { return registered != nullptr ? *registered : defaults; }
    // Registers the provider's object (null: back to the default); returns the one registered before (or null).
    CLxLayerServices* Set(CLxLayerServices* services);
    BOOL IsRegistered() const { return registered != nullptr; }
    const char* Provider() const { return provider; }
    const char* Name() const { return name; }

    // The slots linked into the program, in no particular order.
    static const CLxServicesSlot* First() { return head; }
    const CLxServicesSlot* Next() const { return next; }

private:
    const char* provider;
    const char* name;
    CLxLayerServices& defaults;
    CLxLayerServices* registered = nullptr;
    const CLxServicesSlot* next;
    static const CLxServicesSlot* head;
};

// Called by LxRegister<Area>Layer() once its services are registered; the area is its folder name ("grid").
void LxMarkLayerRegistered(const char* area);
// Whether the area registered; "foundation", the base, always has.
BOOL LxIsLayerRegistered(const char* area);
// Whether the area has not registered yet. When so, reports the call the program left out ("LxRegisterGridLayer()")
// through the debug output and the trace (a debug build stops there), once per area, so that the area's own classes
// register it when they are first made: a missing call never leaves the looks drawing with the defaults.
BOOL LxReportLayerMissing(const char* area, const char* registration);
// Whether every area of the null-terminated list registered, and every services interface they provide. Each one
// missing is reported through the debug output and the trace; a debug build stops there.
BOOL LxCheckLayersRegistered(const char* const* areas);

// Made by the build for each program from uilib/Areas.txt: the areas it links, lowest first and null-terminated,
// and their registration in that order, checked with LxCheckLayersRegistered().
const char* const* LxLinkedAreas();
void LxRegisterLinkedLayers();
