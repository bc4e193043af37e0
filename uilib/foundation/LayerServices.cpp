// The slots of the services interfaces and the record of the areas that registered.
#include "framework/Pch.h"
#include "uilib/foundation/LayerServices.h"

#include <cstdio>
#include <cstring>

namespace {

// Keeps two records that are filled while the program starts: the names of the areas that
// registered, and a linked list of service slots. Each slot adds itself to the list when
// constructed and falls back to its default object until Set gives it another.
// LxCheckLayersRegistered compares both records with a list of expected areas, so it belongs after
// all registrations.
constexpr int kMaxAreas = 32;
const char* g_registeredAreas[kMaxAreas] = {};
int g_registeredCount = 0;

BOOL ListsArea(const char* const* areas, const char* area)
{
    for (; *areas != nullptr; ++areas) {
        if (std::strcmp(*areas, area) == 0)
            return TRUE;
    }
    return FALSE;
}

void ReportUnregistered(const char* what, const char* area)
{
    char text[160];
    std::snprintf(text, sizeof(text), "uilib: %s of uilib/%s is not registered\n", what, area);
    ::OutputDebugStringA(text);
    TRACE("%s", text);
#ifdef _DEBUG
    ::DebugBreak();
#endif
}

} // namespace

// Constant initialisation sets this before any slot constructor runs, so slots in different source
// files can link themselves in whatever order they are constructed.
const CLxServicesSlot* CLxServicesSlot::head = nullptr;

CLxServicesSlot::CLxServicesSlot(const char* provider, const char* name, CLxLayerServices& defaults)
    : provider(provider), name(name), defaults(defaults), next(head)
{
    head = this;
}

CLxLayerServices* CLxServicesSlot::Set(CLxLayerServices* services)
{
    CLxLayerServices* previous = registered;
    registered = services;
    return previous;
}

void LxMarkLayerRegistered(const char* area)
{
    // The base area counts as registered from the start, so it never takes an entry, and a
    // repeated name adds nothing.
    if (area == nullptr || LxIsLayerRegistered(area) || g_registeredCount == kMaxAreas)
        return;
    // The pointer is stored, not a copy of the text, so the name must stay valid for as long as
    // lookups run; a string literal does.
    g_registeredAreas[g_registeredCount++] = area;
}

BOOL LxIsLayerRegistered(const char* area)
{
    if (area == nullptr)
        return FALSE;
    if (std::strcmp(area, "foundation") == 0)
        return TRUE;
    for (int i = 0; i < g_registeredCount; ++i) {
        if (std::strcmp(g_registeredAreas[i], area) == 0)
            return TRUE;
    }
    return FALSE;
}

BOOL LxReportLayerMissing(const char* area, const char* registration)
{
    if (LxIsLayerRegistered(area))
        return FALSE;
    char text[200];
    std::snprintf(text, sizeof(text), "uilib: %s was not called before the first use of uilib/%s; registered now\n",
                  registration != nullptr ? registration : "the registration", area != nullptr ? area : "?");
    ::OutputDebugStringA(text);
    TRACE("%s", text);
#ifdef _DEBUG
    ::DebugBreak();
#endif
    // Nothing is recorded here. The answer stays TRUE until LxMarkLayerRegistered has taken the
    // area, so the caller has to register it.
    return TRUE;
}

BOOL LxCheckLayersRegistered(const char* const* areas)
{
    if (areas == nullptr)
        return FALSE;
    // The checks go on after a failure so that one run reports everything that is absent.
    BOOL all = TRUE;
    for (const char* const* area = areas; *area != nullptr; ++area) {
        if (!LxIsLayerRegistered(*area)) {
            ReportUnregistered("the area", *area);
            all = FALSE;
        }
    }
    for (const CLxServicesSlot* slot = CLxServicesSlot::First(); slot != nullptr; slot = slot->Next()) {
        // A slot whose provider is not in the list is passed over, since its default object is
        // then the expected one.
        if (!slot->IsRegistered() && ListsArea(areas, slot->Provider())) {
            ReportUnregistered(slot->Name(), slot->Provider());
            all = FALSE;
        }
    }
    return all;
}
