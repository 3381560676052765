#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/EngineLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SimulatedClockSource.h"
#include "engine/ui/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/fuzz/FuzzRegistry.h"

namespace {
Engine::Text& Label() {
    static Engine::Text* text = [] {
        Engine::Debug::SetPrintToStderr(false);
        Engine::EngineLoop::Initialize(std::make_shared<Engine::SimulatedClockSource>());
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Label");
        static_cast<Engine::RectTransform*>(go->transform())->SetSizeDelta({400.0f, 200.0f});
        auto* label = go->AddComponent<Engine::Text>();
        label->SetSupportRichText(true);
        return label;
    }();
    return *text;
}
}  // namespace

// Texts with markup come from content and from the consent service's pages: any bytes show as
// text, tags and all, and the colour parser takes any tag value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxFuzzInput) return 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Color color;
    (void)Engine::Colors::Parse(text.data(), text.data() + text.size(), color);

    Engine::Text& label = Label();
    label.SetText(text);
    const std::string& shown = label.visibleText();
    if (shown.size() > 3 * text.size() + 3) __builtin_trap();  // at most U+FFFD for every byte
    for (const auto& link : label.links())
        if (link.text.size() > shown.size()) __builtin_trap();
    if (size <= 4096 && label.font()) (void)label.runs();  // the layout over the parsed styles
    return 0;
}
