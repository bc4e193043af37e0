// A test's look: set for the test's scope, the default look back when it ends.
#pragma once
#include "framework/Pch.h"
#include "uilib/visual/VisualManager.h"

class ScopedLook {
public:
    // Without a look the current one stays; the default comes back at the end all the same.
    ScopedLook() = default;
    explicit ScopedLook(CRuntimeClass* look) { CLxVisualManager::SetDefaultManager(look); }
    ~ScopedLook() { CLxVisualManager::SetDefaultManager(nullptr); }
    ScopedLook(const ScopedLook&) = delete;
    ScopedLook& operator=(const ScopedLook&) = delete;
};
