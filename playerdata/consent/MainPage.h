#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflection/OrderedJson.h"
#include "engine/scene/Template.h"
#include "playerdata/consent/AbstractPage.h"
#include "playerdata/consent/ContentSizeManager.h"
#include "playerdata/consent/PurposeConfig.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

class PurposeBehaviour;

// The purposes, one row each, optional ones first; validate or accept all.
class MainPage : public AbstractPage {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr float AcceptAllDelaySeconds = 0.3f;

    Engine::Ref<ContentSizeManager> Content;
    // The row template, copied under Content once per purpose.
    std::shared_ptr<const Engine::Template> PurposeTemplate;
    Engine::Ref<Engine::GameObject> BotHolder;
    Engine::Ref<Engine::GameObject> BotHolderLat;
    std::vector<Engine::Ref<PurposeBehaviour>> _purposeBehaviours;

    void Init(GdprPopupBehaviour* mainBehaviour, const PageData& data) override;
    void AcceptAll();
    void ValidateChoices();
    void OpenPartners(const PurposeConfig& purposeConfig);

    // The table's purposes, optional ones first, then by id.
    static std::vector<PurposeConfig> SortedPurposes(const std::vector<PurposeConfig>& purposes);

private:
    ConsentMap Answers() const;
    Engine::Routine AcceptAllRoutine();
};

}  // namespace Zarvex::GDPR
