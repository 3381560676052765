/*
 * Forwards static key-value calls to one shared back end and answers empty values while there is
 * none. Init installs the back end and then writes the version keys through the same static
 * setters; ResetService takes it away again. JSON is layered on the string calls, stored as text
 * and parsed on reading. The back end installed here keeps nothing, so even after Init the reads
 * give an empty string or zero.
 */
#include "foundation/shareddata/SharedData.h"

#include "engine/core/Debug.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/appid/ApplicationIdService.h"
#include "foundation/appid/ApplicationIdentifier.h"
#include "foundation/json/JSON.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/shareddata/AndroidController.h"

namespace Zarvex::Sharing {

std::shared_ptr<ISharedDataController> SharedData::controller;

namespace {
bool EndsWith(const std::string& text, const std::string& suffix) {
    // The size test must come first: for a text of 2 characters and a suffix of 4 the unsigned
    // subtraction would wrap round.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

Services::ServiceStatus SharedData::Init() {
    // This has to precede the SetString calls below, which do nothing while the controller is
    // null.
    controller = std::make_shared<AndroidController>();
    controller->Init();

    auto* registry = Services::ServicesManager::Instance();
    // A missing registry and a missing service both give null and share the branch below, where
    // the start still succeeds because the back end is already in place.
    auto* identity = registry ? registry->GetService<ApplicationId::ApplicationIdService>() : nullptr;
    if (!identity) {
        Engine::Debug::LogError(
            "[SharedData] ApplicationIdService is not started: the version keys are not written.");
        return Services::ServiceStatus::SUCCESS;
    }
    std::string prefix = identity->AppSlug();
    // With the slug "game" and an identifier ending in ".ota" the keys become game.ota_version and
    // game.ota_build; otherwise they are game_version and game_build.
    if (EndsWith(ApplicationId::ApplicationIdentifier::Get(), ".ota")) prefix += ".ota";
    SetString(prefix + "_version", identity->Version());
    SetString(prefix + "_build", std::to_string(identity->BuildNumber()));
    return Services::ServiceStatus::SUCCESS;
}

void SharedData::ResetService() {
    // The back end is reset before the pointer is dropped; a second call finds null and does
    // nothing.
    if (controller) controller->Reset();
    controller.reset();
}

const std::shared_ptr<ISharedDataController>& SharedData::Controller() {
    return controller;
}

void SharedData::SetString(const std::string& key, const std::string& value) {
    if (controller) controller->SetString(key, value);
}
void SharedData::SetInt(const std::string& key, std::int32_t value) {
    if (controller) controller->SetInt(key, value);
}
void SharedData::SetFloat(const std::string& key, float value) {
    if (controller) controller->SetFloat(key, value);
}
std::optional<std::string> SharedData::GetString(const std::string& key) {
    // Callers can tell the cases apart: nullopt means no back end, while an empty string is an
    // answer from the back end.
    if (!controller) return std::nullopt;
    return controller->GetString(key);
}
std::int32_t SharedData::GetInt(const std::string& key) {
    return controller ? controller->GetInt(key) : 0;
}
float SharedData::GetFloat(const std::string& key) {
    return controller ? controller->GetFloat(key) : 0.0f;
}
bool SharedData::CanShareData() {
    return controller ? controller->CanShareData() : false;
}

void SharedData::SetJSON(const std::string& key, const Json::JSONValue& node) {
    SetString(key, node.ToString());
}

Json::JSONValue SharedData::GetJSON(const std::string& key) {
    auto text = GetString(key);
    // No back end and an empty value both end here without a line in the log; only text that fails
    // to parse is reported.
    if (!text || text->empty()) return {};
    auto parsed = Json::JSON::TryParse(*text);
    if (!parsed.Ok()) {
        Engine::Debug::LogError("[SharedData] The value of '" + key + "' is not JSON: " + *parsed.Error);
        return {};
    }
    return parsed.Root;
}

void SharedData::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<SharedData>("Zarvex.Sharing.SharedData").Implements<Services::IService>();
}

}  // namespace Zarvex::Sharing
