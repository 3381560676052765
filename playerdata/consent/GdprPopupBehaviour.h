#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "playerdata/consent/AbstractPage.h"
#include "playerdata/consent/ConsentClosedEvent.h"
#include "playerdata/consent/PageData.h"
#include "playerdata/consent/PageName.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::GDPR {

class ConsentStorage;
class GDPRManager;

// The root of the pop-up's layout: switches between its three pages and reports the answers.
class GdprPopupBehaviour : public Engine::Component {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    ConsentClosedEvent OnClosed;
    std::array<Engine::Ref<AbstractPage>, 3> _pages;
    class ConsentStorage* ConsentStorage = nullptr;
    class GDPRManager* GdprManager = nullptr;

    // The first page on a first install, else the main page over the stored answers.
    void DisplayPopup(class GDPRManager* gdprManager);
    void SwitchPage(PageName page, const PageData& data);
    void DisplayFirstPage() { SwitchPage(PageName::FirstPage, {}); }
    void DisplayMainPage();
    void DisplayPartnersPage(const PageData& data) { SwitchPage(PageName::Partners, data); }
    void ClosePopup(const ConsentMap& consents) { OnClosed.Raise(&consents); }

    AbstractPage* Page(PageName page) const { return _pages[static_cast<std::size_t>(page)].Get(); }
};

}  // namespace Zarvex::GDPR
