/*
 * Loads the attribution settings asset and resolves the controller it refers to. Load first gets
 * the typed settings object, then reads the same asset again as raw JSON and passes its controller
 * reference to LoadController, which picks the class at run time from the type registry.
 * Controller types must therefore be registered before the first Load. A reference that cannot be
 * resolved leaves the controller null, while the settings are still returned.
 */
#include "analytics/attribution/AttributionManagerSettings.h"

#include <string>

#include "analytics/attribution/AttributionManager.h"
#include "engine/reflection/Resources.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/logging/ZarLog.h"

namespace Zarvex::Attribution {
namespace {

void ControllerError(const std::string& message) {
    Logging::ZarLog::Error(AttributionManager::LOG_EMITTER_ID, message);
}

// The controller a {"asset": path} reference names: the class its file gives under "type",
// which must be a conversion value controller. None (with a line) when anything is off.
std::shared_ptr<AbstractConversionValueController> LoadController(const Engine::OrderedJson& reference) {
    // An explicit null is a valid way to ask for no controller, so it logs no error.
    if (reference.is_null()) return nullptr;
    auto path = reference.is_object() ? reference.find("asset") : reference.end();
    if (!reference.is_object() || path == reference.end() || !path->is_string()) {
        ControllerError("ConversionControllerSO must be {\"asset\": \"resource path\"} or null.");
        return nullptr;
    }
    const std::string resourcePath = path->get<std::string>();
    auto file = Engine::Resources::LoadJson(resourcePath);
    if (!file) {
        ControllerError("Could not load the conversion controller '" + resourcePath + "'.");
        return nullptr;
    }
    const auto& registry = Engine::TypeRegistry::Main();
    const Engine::TypeInfo* base = registry.Of<AbstractConversionValueController>();
    auto typeName = file->is_object() ? file->find("type") : file->end();
    const Engine::TypeInfo* type = (file->is_object() && typeName != file->end() && typeName->is_string())
                                       ? registry.Find(typeName->get<std::string>())
                                       : nullptr;
    // These checks come before the load because the cast below relies on the type deriving from
    // the base.
    if (!base || !type || type->IsAbstract() || !type->IsAssignableTo(*base)) {
        ControllerError("The conversion controller '" + resourcePath +
                        "' does not name a conversion controller type.");
        return nullptr;
    }
    std::shared_ptr<void> asset = Engine::Resources::Load(resourcePath, *type);
    if (!asset) return nullptr;
    // The result shares ownership of the whole asset but points at its base part, which may lie at
    // another address than the object itself.
    return std::shared_ptr<AbstractConversionValueController>(
        asset, static_cast<AbstractConversionValueController*>(type->CastTo(asset.get(), *base)));
}

}  // namespace

std::shared_ptr<AttributionManagerSettings> AttributionManagerSettings::Load() {
    auto settings = Engine::Resources::Load<AttributionManagerSettings>(PATH_IN_RESOURCES);
    if (!settings || settings->_controllerResolved) return settings;
    // Set before the attempt, so a reference that fails is not tried and logged again for this
    // instance.
    settings->_controllerResolved = true;
    auto json = Engine::Resources::LoadJson(PATH_IN_RESOURCES);
    if (json && json->is_object()) {
        auto reference = json->find("ConversionControllerSO");
        if (reference != json->end()) settings->ConversionControllerSO = LoadController(*reference);
    }
    return settings;
}

void AttributionManagerSettings::RegisterType(Engine::TypeRegistry& registry) {
    // Only "debug" is bound as a field; Load reads the controller reference by hand.
    registry.Class<AttributionManagerSettings>("Zarvex.Attribution.AttributionManagerSettings")
        .Field("debug", &AttributionManagerSettings::debug);
}

}  // namespace Zarvex::Attribution
