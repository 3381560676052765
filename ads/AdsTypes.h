#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex {

// Registers the ads service, its settings assets and its overlay components; once per registry.
void RegisterAdsTypes(Engine::TypeRegistry& registry);

}  // namespace Zarvex
