#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "playerdata/consent/PurposeConfig.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

class GdprConfig;
class GdprLabel;
class MainPage;

// One purpose row of the main page: its texts, the toggle (or the label of a purpose that
// cannot be changed), the folded description and the way to its partners.
class PurposeBehaviour : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    Engine::Ref<GdprLabel> titleLabel;
    Engine::Ref<GdprLabel> descriptionLabel;
    Engine::Ref<GdprLabel> partnersLabel;
    Engine::Ref<GdprLabel> legitimateInterestLabel;
    Engine::Ref<Engine::GameObject> toggleOn;
    Engine::Ref<Engine::GameObject> toggleOff;
    Engine::Ref<Engine::GameObject> toggleHolder;
    Engine::Ref<Engine::GameObject> arrowUp;
    Engine::Ref<Engine::GameObject> arrowDown;
    std::vector<Engine::Ref<GdprLabel>> PurposeTexts;
    bool _defaultConsent = false;
    bool _descriptionOpened = false;
    std::string Id;

    // userConsent: the stored answer, -1 when none is stored.
    void Init(MainPage* mainPage, const PurposeConfig* purposeConfig, std::int32_t userConsent);
    void ClickOnArrow();
    void ClickOnToggle() { SetToggleValue(!_defaultConsent); }
    void SetToggleValue(bool value);
    void ClickOnPartners();
    // 2 for a mandatory purpose, else 0 under limited ad tracking, else the toggle.
    std::int32_t GetConsent() const;

    const PurposeConfig& Purpose() const { return _purposeConfig; }

private:
    void Show(const Engine::Ref<Engine::GameObject>& object, bool shown);
    void ShowLabel(const Engine::Ref<GdprLabel>& label, bool shown);
    void Resize();

    Engine::Ref<MainPage> _mainPage;
    PurposeConfig _purposeConfig;
    std::shared_ptr<GdprConfig> _gdprConfig;
    bool _isLat = true;
};

}  // namespace Zarvex::GDPR
