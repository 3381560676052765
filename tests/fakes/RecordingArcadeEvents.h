#pragma once
// The arcade event builder as a recorder: each start and end as one line, for example
// "start game classic 3 SkinA" and "end game COMPLETE 3 1 1" (status, score, death item,
// completion). Installed as the provider while it lives.
#include <string>
#include <string_view>
#include <vector>

#include "game/ports/IArcadeGameEvents.h"

namespace Fakes {

class RecordingArcadeEvents : public Game::Ports::IArcadeGameEvents {
public:
    RecordingArcadeEvents() {
        Game::Ports::IArcadeGameEvents::SetProvider([this] { return this; });
    }
    ~RecordingArcadeEvents() override { Game::Ports::IArcadeGameEvents::SetProvider({}); }
    RecordingArcadeEvents(const RecordingArcadeEvents&) = delete;
    RecordingArcadeEvents& operator=(const RecordingArcadeEvents&) = delete;

    std::vector<std::string> lines;

    void StartGame(std::string_view modeName, int level, std::string_view skinName,
                   const ParamDict*) override {
        lines.push_back("start game " + std::string(modeName) + " " + std::to_string(level) + " " +
                        std::string(skinName));
    }
    void EndGame(Game::Ports::COMPLETION_STATUS status, float score, std::string_view deathItem,
                 int completionRate, const ParamDict*) override {
        lines.push_back("end game " + std::string(Game::Ports::ToString(status)) + " " +
                        std::to_string(static_cast<int>(score)) + " " + std::string(deathItem) + " " +
                        std::to_string(completionRate));
    }
};

}  // namespace Fakes
