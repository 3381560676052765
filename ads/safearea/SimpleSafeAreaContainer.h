#pragma once
#include "ads/safearea/ASafeAreaContainer.h"

namespace Zarvex::Ads {

// Keeps its target inside the device's safe area.
class SimpleSafeAreaContainer : public ASafeAreaContainer {
public:
    static void RegisterType(Engine::TypeRegistry& registry);
    void UpdateRectTransformTracker() override { DriveTarget(); }
    Engine::Rect GetSafeArea() override;
    std::string GetContainerName() override { return "SimpleSafeAreaContainer"; }
};

}  // namespace Zarvex::Ads
