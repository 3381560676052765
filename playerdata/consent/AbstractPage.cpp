/*
 * Fills a consent page with translated texts and opens the terms or privacy address when its link
 * is clicked. Init stores the owner and configuration, sets the labels, wraps the link words of
 * the body in tags and applies the font. OnPointerClick later finds the tag under the pointer and
 * OpenLink maps its id to an address. Init has to come first, since OpenLink does nothing without
 * the configuration.
 */
#include "playerdata/consent/AbstractPage.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "platform/Browser.h"
#include "playerdata/consent/GDPRManager.h"
#include "playerdata/consent/GdprConfig.h"
#include "playerdata/consent/GdprLabel.h"
#include "playerdata/consent/GdprPopupBehaviour.h"

namespace Zarvex::GDPR {
namespace {

void ReplaceAll(std::string& text, const std::string& word, const std::string& replacement) {
    // An empty word would match at every position.
    if (word.empty()) return;
    // The search goes on behind the inserted text. Replacing "Terms" with "<u>Terms</u>" would
    // otherwise find the new "Terms" again and never end.
    for (std::size_t at = text.find(word); at != std::string::npos;
         at = text.find(word, at + replacement.size()))
        text.replace(at, word.size(), replacement);
}

}  // namespace

// Reads MainBehaviour, so Init assigns that before calling it. Without an owner or a manager the
// answer is true.
bool AbstractPage::AskLat() const {
    GDPRManager* manager = MainBehaviour ? MainBehaviour->GdprManager : nullptr;
    return manager ? manager->IsLat() : true;
}

void AbstractPage::Init(GdprPopupBehaviour* mainBehaviour, const PageData& /*data*/) {
    AlreadyInitialized = true;
    MainBehaviour = mainBehaviour;
    GDPRManager* manager = mainBehaviour ? mainBehaviour->GdprManager : nullptr;
    GdprConfig = manager ? manager->GdprConfigAsset() : nullptr;
    IsLat = AskLat();
    // A page without localized texts stops here and gets no links, font or scroll reset.
    if (LocalizedTexts.empty() || !GdprConfig) return;

    for (auto& localized : LocalizedTexts) {
        // The Lat key is used only if it is filled in; otherwise the normal key serves both cases.
        // A key without a translation leaves the label's text as it was.
        const std::string& key =
            IsLat && !localized.LatTextKey.empty() ? localized.LatTextKey : localized.TextKey;
        auto translation = GdprConfig->GetTranslation(key);
        if (translation && localized.TextLabel) localized.TextLabel->SetText(*translation);
    }

    // Must follow the loop above: if the body is one of the localized labels, setting its text
    // there would wipe out the link tags.
    if (BodyLabel) {
        auto terms = GdprConfig->GetTranslation("FIRST_PAGE_LINKS_TERMS");
        auto privacy = GdprConfig->GetTranslation("FIRST_PAGE_LINKS_PRIVACY");
        std::string text = BodyLabel->text();
        if (terms && !terms->empty())
            ReplaceAll(text, *terms, "<u><link=\"" + std::string(TermsKey) + "\">" + *terms + "</link></u>");
        if (privacy && !privacy->empty())
            ReplaceAll(text, *privacy,
                       "<u><link=\"" + std::string(PrivacyPolicyKey) + "\">" + *privacy + "</link></u>");
        BodyLabel->SetText(text);
    }

    for (auto& label : PageTexts) ApplyFont(label.Get());
    if (isActiveAndEnabled()) StartRoutine(ScrollToTopRoutine());
}

void AbstractPage::ApplyFont(GdprLabel* label) const {
    if (!label || !GdprConfig) return;
    if (auto font = GdprConfig->GetFontAsset()) label->SetFontAsset(font);
}

// The scroll value is set one frame after Init, once the new texts and fonts are in place; 1 is
// the top.
Engine::Routine AbstractPage::ScrollToTopRoutine() {
    co_await Engine::WaitForNextFrame{};
    if (VerticalScrollbar) VerticalScrollbar->SetValue(1.0f);
}

void AbstractPage::OnPointerClick(Engine::PointerEventData& data) {
    if (BodyLabel && BodyLabel->rectTransform() &&
        BodyLabel->rectTransform()->ContainsScreenPoint(data.position)) {
        int link = BodyLabel->FindIntersectingLink(data.position);
        if (link >= 0 && link != m_selectedLink) {
            m_selectedLink = link;
            OpenLink(BodyLabel->LinkIds()[static_cast<std::size_t>(link)]);
        }
    }
    m_selectedLink = -1;
}

// The ids are the constants that Init wrote into the link tags; other ids are ignored.
void AbstractPage::OpenLink(const std::string& linkId) {
    if (!GdprConfig) return;
    if (linkId == TermsKey)
        Platform::Browser::OpenURL(GdprConfig->GetTermsUrl());
    else if (linkId == PrivacyPolicyKey)
        Platform::Browser::OpenURL(GdprConfig->GetPrivacyPolicyUrl());
}

void AbstractPage::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<AbstractPage>("Zarvex.GDPR.AbstractPage")
        .Component()
        .Field("LocalizedTexts", &AbstractPage::LocalizedTexts)
        .Field("BodyLabel", &AbstractPage::BodyLabel)
        .Field("PageTexts", &AbstractPage::PageTexts)
        .Field("VerticalScrollbar", &AbstractPage::VerticalScrollbar);
}

}  // namespace Zarvex::GDPR
