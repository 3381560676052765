/*
 * Runs one purpose row: Init sets texts and toggle from the purpose and the stored answer, the
 * click handlers change what is shown, and GetConsent turns the state into the answer. The toggle
 * state lives in _defaultConsent, which starts as the stored choice and then follows each click.
 * Scene references are checked before use, so a row with parts left unassigned still works.
 */
#include "playerdata/consent/PurposeBehaviour.h"

#include "engine/reflection/TypeBuilder.h"
#include "playerdata/consent/GdprConfig.h"
#include "playerdata/consent/GdprLabel.h"
#include "playerdata/consent/MainPage.h"

namespace Zarvex::GDPR {

void PurposeBehaviour::Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PurposeBehaviour::ShowLabel(const Engine::Ref<GdprLabel>& label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
}

// Asks the page's content to measure itself again, since showing or hiding texts changes the row's
// height.
void PurposeBehaviour::Resize() {
    if (_mainPage && _mainPage->Content) _mainPage->Content->ForceResize();
}

void PurposeBehaviour::Init(MainPage* mainPage, const PurposeConfig* purposeConfig,
                            std::int32_t userConsent) {
    // Without a purpose the row keeps its earlier state entirely.
    if (!purposeConfig) return;
    _mainPage = mainPage;
    _gdprConfig = mainPage ? mainPage->GdprConfig : nullptr;
    // A row without a page counts as limited, so an optional purpose then answers 0.
    _isLat = mainPage ? mainPage->IsLat : true;
    _purposeConfig = *purposeConfig;
    Id = purposeConfig->Id;
    // Stored 1 or 2 starts the toggle on; 0 and -1 (nothing stored) start it off, unless the
    // purpose is mandatory.
    _defaultConsent = userConsent > 0 || purposeConfig->Mandatory;

    auto translate = [this](const Engine::Ref<GdprLabel>& label, const std::string& key) {
        if (!label || !_gdprConfig) return;
        if (auto text = _gdprConfig->GetTranslation(key)) label->SetText(*text);
    };
    // Both kinds of row show a label in place of the toggle. Mandatory wins when both apply, in
    // the text here as in GetConsent.
    if (purposeConfig->Mandatory || _isLat) {
        ShowLabel(legitimateInterestLabel, true);
        translate(legitimateInterestLabel,
                  purposeConfig->Mandatory ? "MAIN_PAGE_LEGITIMATE_INTEREST" : "MAIN_PAGE_LAT");
        Show(toggleHolder, false);
        Show(toggleOn, false);
        Show(toggleOff, false);
    } else {
        ShowLabel(legitimateInterestLabel, false);
        Show(toggleHolder, true);
        Show(toggleOn, _defaultConsent);
        Show(toggleOff, !_defaultConsent);
    }
    Show(arrowDown, true);
    Show(arrowUp, false);
    ShowLabel(descriptionLabel, false);
    ShowLabel(partnersLabel, false);
    Resize();

    translate(titleLabel, purposeConfig->TitleKey);
    translate(descriptionLabel, purposeConfig->DescriptionKey);
    translate(partnersLabel, "MAIN_PAGE_PARTNERS_LIST");
}

void PurposeBehaviour::ClickOnArrow() {
    _descriptionOpened = !_descriptionOpened;
    Show(arrowUp, _descriptionOpened);
    Show(arrowDown, !_descriptionOpened);
    ShowLabel(descriptionLabel, _descriptionOpened);
    // The partners entry opens with the description, but a purpose without partners never offers
    // it.
    ShowLabel(partnersLabel, _descriptionOpened && !_purposeConfig.Partners.empty());
    Resize();
}

// Changes the toggle only; for a mandatory or limited row GetConsent decides before it looks at
// this value.
void PurposeBehaviour::SetToggleValue(bool value) {
    _defaultConsent = value;
    Show(toggleOn, value);
    Show(toggleOff, !value);
}

void PurposeBehaviour::ClickOnPartners() {
    if (_mainPage) _mainPage->OpenPartners(_purposeConfig);
}

// The order of the checks matters: a mandatory purpose answers 2 even under limited ad tracking,
// where an optional one answers 0 although its toggle was stored as on.
std::int32_t PurposeBehaviour::GetConsent() const {
    if (_purposeConfig.Mandatory) return 2;
    if (_isLat) return 0;
    return _defaultConsent ? 1 : 0;
}

void PurposeBehaviour::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<PurposeBehaviour>("Zarvex.GDPR.PurposeBehaviour")
        .AddableComponent()
        .Field("titleLabel", &PurposeBehaviour::titleLabel)
        .Field("descriptionLabel", &PurposeBehaviour::descriptionLabel)
        .Field("partnersLabel", &PurposeBehaviour::partnersLabel)
        .Field("legitimateInterestLabel", &PurposeBehaviour::legitimateInterestLabel)
        .Field("toggleOn", &PurposeBehaviour::toggleOn)
        .Field("toggleOff", &PurposeBehaviour::toggleOff)
        .Field("toggleHolder", &PurposeBehaviour::toggleHolder)
        .Field("arrowUp", &PurposeBehaviour::arrowUp)
        .Field("arrowDown", &PurposeBehaviour::arrowDown)
        .Field("PurposeTexts", &PurposeBehaviour::PurposeTexts)
        .Method("ClickOnArrow", &PurposeBehaviour::ClickOnArrow)
        .Method("ClickOnToggle", &PurposeBehaviour::ClickOnToggle)
        .Method("ClickOnPartners", &PurposeBehaviour::ClickOnPartners);
}

}  // namespace Zarvex::GDPR
