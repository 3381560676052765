#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Text;
class TypeRegistry;
}  // namespace Engine

namespace Game {

// A coin counter of the interface: while enabled it is registered with the wallet, which tells
// it every new balance. Main thread only.
class CurrencyCounterBehaviour : public Engine::Component {
public:
    static constexpr float WalletLookSeconds = 0.1f;

    Engine::Ref<Engine::Text> counterText;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Shows the balance; the counter's frame is fitted to it late in the frame.
    void UpdateUI(std::int32_t money);

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    Engine::Routine RegisterWhenTheWalletExists();

    bool _rebuildLayout = false;
};

}  // namespace Game
