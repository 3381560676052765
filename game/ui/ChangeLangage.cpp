/*
 * Steps through the authored language names and writes the chosen one to CurrentLanguage. Awake
 * finds the starting position from the language in use.
 */
#include "game/ui/ChangeLangage.h"

#include <algorithm>

#include "engine/reflection/TypeBuilder.h"
#include "game/ui/CurrentLanguage.h"

namespace Game {

void ChangeLangage::Awake() {
    // A language missing from the list gives -1, so the first NextLangage moves to entry 0.
    const auto found = std::find(_langageStrings.begin(), _langageStrings.end(), CurrentLanguage::Get());
    _currentLangageIndex =
        found == _langageStrings.end() ? -1 : static_cast<int>(found - _langageStrings.begin());
}

void ChangeLangage::NextLangage() {
    if (_langageStrings.empty()) return;  // nothing to cycle through
    ++_currentLangageIndex;
    // Wraps past the end: with three names, index 2 becomes 3, then 0.
    if (_currentLangageIndex >= static_cast<int>(_langageStrings.size())) _currentLangageIndex = 0;
    CurrentLanguage::Set(_langageStrings[static_cast<std::size_t>(_currentLangageIndex)]);
}

void ChangeLangage::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ChangeLangage>()) return;
    constexpr auto Private = Engine::MemberFlags::NonPublic | Engine::MemberFlags::Serialized;
    registry.Class<ChangeLangage>("ChangeLangage")
        .Component()
        .Field("_langageStrings", &ChangeLangage::_langageStrings, Private)
        .Method("NextLangage", &ChangeLangage::NextLangage)
        .AddableComponent();
}

}  // namespace Game
