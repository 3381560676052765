/*
 * Fills the main page with one row per purpose and turns the rows' toggles into a consent map.
 * Init builds the rows from the config and the stored answers. AcceptAll and ValidateChoices read
 * them back through Answers and close the pop-up, while OpenPartners keeps it open and moves to
 * another page.
 */
#include "playerdata/consent/MainPage.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "playerdata/consent/GdprConfig.h"
#include "playerdata/consent/GdprPopupBehaviour.h"
#include "playerdata/consent/PurposeBehaviour.h"

namespace Zarvex::GDPR {

// Optional purposes come first, then mandatory ones, each group by ascending Id: mandatory 1,
// optional 5, optional 3 become 3, 5, 1. The config's own order is untouched.
std::vector<PurposeConfig> MainPage::SortedPurposes(const std::vector<PurposeConfig>& purposes) {
    std::vector<PurposeConfig> sorted = purposes;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PurposeConfig& a, const PurposeConfig& b) {
        if (a.Mandatory != b.Mandatory) return !a.Mandatory;
        return a.Id < b.Id;
    });
    return sorted;
}

void MainPage::Init(GdprPopupBehaviour* mainBehaviour, const PageData& data) {
    AbstractPage::Init(mainBehaviour, data);
    ConsentMap stored = data.consents.value_or(ConsentMap{});
    _purposeBehaviours.clear();
    if (GdprConfig && PurposeTemplate && Content) {
        for (const auto& purpose : SortedPurposes(GdprConfig->StaticConfig.Purposes)) {
            const std::int32_t* preset = stored.Find(purpose.Id);
            Engine::GameObject* rowObject = Engine::Instantiate(*PurposeTemplate, Content->transform());
            auto* row = rowObject ? rowObject->GetComponent<PurposeBehaviour>() : nullptr;
            if (!row) {
                Engine::Debug::LogError("[GDPRManager] The purpose row template has no PurposeBehaviour.");
                // Every row comes from the same template, so the next ones would fail too; the
                // page goes on with the rows it has.
                break;
            }
            // -1 tells the row that no answer is stored for its purpose.
            row->Init(this, &purpose, preset ? *preset : -1);
            for (auto& label : row->PurposeTexts) ApplyFont(label.Get());
            _purposeBehaviours.emplace_back(row);
        }
    }
    // The two holders are alternatives, and IsLat decides which one is active.
    if (BotHolder) BotHolder->SetActive(!IsLat);
    if (BotHolderLat) BotHolderLat->SetActive(IsLat);
}

// Rows that no longer exist are skipped, and with no rows the map is empty.
ConsentMap MainPage::Answers() const {
    ConsentMap answers;
    for (const auto& row : _purposeBehaviours)
        if (row) answers[row->Id] = row->GetConsent();
    return answers;
}

void MainPage::AcceptAll() {
    StartRoutine(AcceptAllRoutine());
}

Engine::Routine MainPage::AcceptAllRoutine() {
    for (auto& row : _purposeBehaviours)
        if (row) row->SetToggleValue(true);
    // Taken before the wait, so a toggle moved during the delay does not change what is reported.
    ConsentMap answers = Answers();
    // Long enough for the player to see every toggle turn on.
    co_await Engine::WaitForSecondsRealtime{AcceptAllDelaySeconds};
    if (MainBehaviour) MainBehaviour->ClosePopup(answers);
}

void MainPage::ValidateChoices() {
    if (MainBehaviour) MainBehaviour->ClosePopup(Answers());
}

void MainPage::OpenPartners(const PurposeConfig& purposeConfig) {
    if (!MainBehaviour) return;
    PageData data;
    // SwitchPage hands this over on every visit, so the partners page follows the purpose just
    // chosen.
    data.partners = purposeConfig.Partners;
    MainBehaviour->DisplayPartnersPage(data);
}

void MainPage::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<MainPage>("Zarvex.GDPR.MainPage")
        .AddableComponent()
        .Base<AbstractPage>()
        .Field("Content", &MainPage::Content)
        .Field("PurposeTemplate", &MainPage::PurposeTemplate)
        .Field("BotHolder", &MainPage::BotHolder)
        .Field("BotHolderLat", &MainPage::BotHolderLat)
        .Method("AcceptAll", &MainPage::AcceptAll)
        .Method("ValidateChoices", &MainPage::ValidateChoices);
}

}  // namespace Zarvex::GDPR
