#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Scrollbar.h"
#include "playerdata/consent/LocalizedText.h"
#include "playerdata/consent/PageData.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

class GdprConfig;
class GdprLabel;
class GdprPopupBehaviour;

// The base of the pop-up's pages: texts in the player's language, the legal links of the
// body text, the language's font, the scroll bar back at the top.
class AbstractPage : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* TermsKey = "terms";
    static constexpr const char* PrivacyPolicyKey = "privacy";

    Engine::Ref<GdprPopupBehaviour> MainBehaviour;
    std::shared_ptr<class GdprConfig> GdprConfig;
    bool AlreadyInitialized = false;
    bool IsLat = true;
    std::vector<LocalizedText> LocalizedTexts;
    Engine::Ref<GdprLabel> BodyLabel;
    std::vector<Engine::Ref<GdprLabel>> PageTexts;
    Engine::Ref<Engine::Scrollbar> VerticalScrollbar;
    int m_selectedLink = -1;

    void OnPointerClick(Engine::PointerEventData& data) override;
    virtual void Init(GdprPopupBehaviour* mainBehaviour, const PageData& data);
    virtual void UpdateData(const PageData& /*data*/) {}

    // Opens the address behind a link id of the body text; other ids do nothing.
    void OpenLink(const std::string& linkId);
    // Limited ad tracking now (the restrictive answer when it cannot be asked).
    bool AskLat() const;

protected:
    void ApplyFont(GdprLabel* label) const;

private:
    Engine::Routine ScrollToTopRoutine();
};

}  // namespace Zarvex::GDPR
