#pragma once

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex {

// The mediation bridge: its settings asset, its editor command and the provider, which the ads
// service finds as the first concrete provider registered (so the program registers it right
// after the ads types).
void RegisterApplovinTypes(Engine::TypeRegistry& registry);

}  // namespace Zarvex
