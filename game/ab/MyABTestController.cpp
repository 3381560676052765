/*
 * Turns the player's A/B groups into three game flags. Init runs StartDelayed at once when the
 * services are ready, and otherwise hooks it to the event that announces them. StartDelayed reads
 * the DailyRace, IAPBanners and ChestSensi groups in that order, because the first can change the
 * probabilities of the second.
 */
#include "game/ab/MyABTestController.h"

#include <string>

#include "engine/reflection/TypeBuilder.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/services/ServicesManagerEvents.h"
#include "foundation/shell/ShellLog.h"
#include "playerdata/segmentation/ABTesting.h"

namespace Game {

namespace {
// Adding and removing the handler must use this same key, or the removal would miss it.
constexpr const char* HandlerKey = "MyABTestController.StartDelayed";
}

void MyABTestController::Init() {
    if (_init) return;
    gameObject()->SetActive(true);
    auto* registry = Zarvex::Services::ServicesManager::Instance();
    if (registry && registry->IsInitialized()) {
        StartDelayed();
    } else {
        // The handler can outlive the component, so it holds a checked reference instead of a bare
        // this.
        Engine::Ref<MyABTestController> self(this);
        Zarvex::Services::ServicesManagerEvents::AddOnServicesInitialized(HandlerKey, [self] {
            if (self) self->StartDelayed();
        });
    }
    _init = true;
}

void MyABTestController::OnDestroy() {
    Zarvex::Services::ServicesManagerEvents::RemoveOnServicesInitialized(HandlerKey);
    SceneSingleton::OnDestroy();
}

void MyABTestController::StartDelayed() {
    using Zarvex::Abtesting::ABTesting;
    Zarvex::Services::ServicesManagerEvents::RemoveOnServicesInitialized(HandlerKey);
    auto* registry = Zarvex::Services::ServicesManager::Instance();
    ABTesting* abTesting = registry ? registry->GetService<ABTesting>() : nullptr;
    // Cleared before the service check, so a missing service leaves it off. The other two flags
    // change only when a known ChestSensi group is found.
    _withPoint = false;
    if (!abTesting) {
        Engine::Debug::LogError("[MyABTestController] No A/B testing service: every flag stays off.");
        return;
    }
    std::optional<std::string> group = abTesting->GetGroup("DailyRace");
    if (group && !group->empty()) {
        Engine::Debug::Log(*group);
        Zarvex::Abtesting::ABTestingConfig* banners = nullptr;
        // Taken by reference because the probabilities are changed in the service's own list. If a
        // name occurs twice, the last match is used.
        for (auto& config : abTesting->abTestingConfigs)
            if (config.ABTestName == "IAPBanners") banners = &config;
        if (!banners) {
            Zarvex::Shell::ShellLog::Log(Zarvex::Shell::LogSource::ABTesting,
                                         "No AB test with name : IAPBanners");
        } else if (banners->groups.size() > 3) {
            // In group WithPoint, entries 2 and 3 drop to zero and 0 and 1 keep their odds; any
            // other non-empty group does the reverse. This must come before the IAPBanners query
            // below, and the size check above makes index 3 valid.
            const bool withPoint = *group == "WithPoint";
            banners->groups[withPoint ? 2 : 0].probability = 0;
            banners->groups[withPoint ? 3 : 1].probability = 0;
        }
    }
    group = abTesting->GetGroup("IAPBanners");
    Engine::Debug::Log(group.value_or(""));
    _withPoint = group && (*group == "PointBanner" || *group == "PointNoBanner");
    group = abTesting->GetGroup("ChestSensi");
    Engine::Debug::Log(group.value_or(""));
    if (!group) return;
    // A name outside these four leaves both flags as they were.
    if (*group == "ChestASensiA") {
        _newChestRoom = false;
        _newSensibility = false;
    } else if (*group == "ChestASensiB") {
        _newChestRoom = false;
        _newSensibility = true;
    } else if (*group == "ChestBSensiA") {
        _newChestRoom = true;
        _newSensibility = false;
    } else if (*group == "ChestBSensiB") {
        _newChestRoom = true;
        _newSensibility = true;
    }
}

void MyABTestController::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<MyABTestController>()) return;
    // No fields are registered: the flags are worked out at run time.
    auto type = registry.Class<MyABTestController>("MyABTestController").Component();
    type.AddableComponent();
}

}  // namespace Game
