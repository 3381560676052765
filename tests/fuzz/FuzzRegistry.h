/*
 * Gives the fuzz targets a common input limit of 1,048,576 bytes and a set-up step that fills the
 * main type registry. Targets that read program records call the step on each input, after the
 * size check and before any reading.
 */
#pragma once
#include "analytics/AnalyticsStandInTypes.h"
#include "analytics/AnalyticsTypes.h"
#include "engine/core/Debug.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/EngineTypes.h"
#include "foundation/FoundationExecutorTypes.h"
#include "foundation/FoundationTypes.h"
#include "foundation/dates/DateTypes.h"
#include "foundation/settings/SettingsTypes.h"
#include "playerdata/backend/BackendTypes.h"
#include "playerdata/consent/ConsentTypes.h"
#include "playerdata/segmentation/SegmentationTypes.h"
#include "playerdata/store/PlayerDataStoreTypes.h"

// The program's types on the main registry, once, with the log kept off stderr.
inline void RegisterProgramTypesOnce() {
    // A local static is initialised once, even with several threads, so later calls cost only a
    // check and no type is registered twice. The returned true merely gives the static a value.
    static bool done = [] {
        Engine::Debug::SetPrintToStderr(false);
        Engine::TypeRegistry& registry = Engine::TypeRegistry::Main();
        Engine::RegisterEngineTypes(registry);
        Zarvex::RegisterFoundationTypes(registry);
        Zarvex::RegisterFoundationExecutorTypes(registry);
        Zarvex::Settings::RegisterSettingsTypes(registry);
        Zarvex::Dates::RegisterDateTypes(registry);
        Zarvex::RegisterPlayerDataStoreTypes(registry);
        Zarvex::RegisterBackendTypes(registry);
        Zarvex::RegisterAnalyticsTypes(registry);
        Zarvex::RegisterAnalyticsStandInTypes(registry);
        Zarvex::RegisterSegmentationTypes(registry);
        Zarvex::RegisterConsentTypes(registry);
        return true;
    }();
    (void)done;
}

// Inputs beyond this are not what any reader is fed.
constexpr std::size_t kMaxFuzzInput = 1024 * 1024;
