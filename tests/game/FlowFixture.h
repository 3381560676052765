/*
 * Lets a test drive whole races and read the outcome from scene objects and recorders. SetUp
 * registers the fake service types first; the services list given to StartRace then names the ones
 * a run wants. Tests move the game on with QuickRace or engine frames and look up panels, texts
 * and animator states by object name. TearDown restores the clock flag and the rating popup, which
 * are global and would otherwise reach the next test.
 */
#pragma once
// The race scene with the game flow's neighbours as fakes: an ads service whose results the
// test sets, a recorder of the level conversions and of the arcade events, the trusted clock
// ready. `WithPopupsAndDaily` adds the two end-of-race popups, and a daily race when the scene has none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/clock/Clock.h"
#include "game/ports/IRatingPrompt.h"
#include "meta/misc/RatingPopUp.h"
#include "playerdata/ports/ServicePort.h"
#include "tests/fakes/FakeAdsService.h"
#include "tests/fakes/RecordingArcadeEvents.h"
#include "tests/fakes/RecordingLevelConversions.h"
#include "tests/game/RaceFixture.h"

namespace Tests {

class FlowWorld : public RaceWorld {
protected:
    static constexpr const char* Ads = Game::Ports::IAdsService::ServiceTypeName;
    static constexpr const char* Conversions = Game::Ports::ILevelConversionEvents::ServiceTypeName;

    void SetUp() override {
        RaceWorld::SetUp();
        Fakes::FakeAdsService::Register(Engine::TypeRegistry::Main());
        Fakes::RecordingLevelConversions::Register(Engine::TypeRegistry::Main());
        Game::Clock::isInit = true;
        events = std::make_unique<Fakes::RecordingArcadeEvents>();
    }
    void TearDown() override {
        events.reset();
        Game::Clock::isInit = false;
        RaceWorld::TearDown();
        // A test may have pointed the rating prompt's provider at one of its own locals, so the
        // popup is installed again after each run.
        Zarvex::RatingPopUp::Install();
    }
    // A fresh engine run on another stored stage.
    void Restart(int stage, int seed, std::vector<std::string> services,
                 const std::function<void(Engine::OrderedJson&)>& edit = {}) {
        // Both calls are virtual, so a derived fixture's overrides run as well. A provider that
        // such a TearDown resets, like the shop's in GameFlow, must be set again after each
        // Restart.
        TearDown();
        SetUp();
        StartRace(stage, seed, std::move(services), edit);
    }

    Fakes::FakeAdsService* AdsService() {
        // Null when there is no services manager, and also when the port yields nothing or a
        // service of another type.
        auto* registry = Zarvex::Services::ServicesManager::Instance();
        return registry ? dynamic_cast<Fakes::FakeAdsService*>(
                              Zarvex::Ports::ServicePort::Get<Game::Ports::IAdsService>(*registry))
                        : nullptr;
    }
    Fakes::RecordingLevelConversions* ConversionsService() {
        auto* registry = Zarvex::Services::ServicesManager::Instance();
        return registry ? dynamic_cast<Fakes::RecordingLevelConversions*>(
                              Zarvex::Ports::ServicePort::Get<Game::Ports::ILevelConversionEvents>(*registry))
                        : nullptr;
    }

    // Adds the popups and a daily race, named by the game flow.
    static void WithPopupsAndDaily(Engine::OrderedJson& document) {
        auto& objects = document["objects"];
        auto game = objects.end();
        for (auto it = objects.begin(); it != objects.end(); ++it)
            if (it->value("id", "") == "game") game = it;
        // A fatal assertion leaves only this function, so the caller has to check HasFatalFailure
        // after starting the race.
        ASSERT_NE(game, objects.end());
        auto& fields = (*game)["components"][0]["fields"];
        // The refs must equal the component ids given to the objects inserted below; assigning
        // replaces a ref the scene already holds.
        fields["_subPopupDailyRace"] = {{"ref", "subPopupDailyRace"}};
        fields["_subPopupFreeSkin"] = {{"ref", "subPopupFreeSkin"}};
        fields["_dailyRaceController"] = {{"ref", "dailyRaceController"}};
        // The extra brace level around the component makes an array of one object; with one level
        // fewer the JSON library would read the pairs as a plain object.
        const auto popup = [](const char* name, const char* id) {
            return Engine::OrderedJson{
                {"name", name}, {"active", false}, {"components", {{{"id", id}, {"type", name}}}}};
        };
        // Kept as an index because inserting into the array invalidates the iterator. Each insert
        // at this index lands before the previous one, so the final order is the controller if
        // added, SubPopupFreeSkin, SubPopupDailyRace, then the game.
        const auto at = game - objects.begin();
        objects.insert(objects.begin() + at, popup("SubPopupDailyRace", "subPopupDailyRace"));
        objects.insert(objects.begin() + at, popup("SubPopupFreeSkin", "subPopupFreeSkin"));
        // The shipped scene may already carry the daily race; a second controller would clash.
        bool hasDaily = false;
        // Matches the component id that the ref names, not the object's name; an object without
        // components counts as having an empty list.
        for (const auto& object : objects)
            for (const auto& component : object.value("components", Engine::OrderedJson::array()))
                hasDaily = hasDaily || component.value("id", "") == "dailyRaceController";
        if (!hasDaily)
            objects.insert(
                objects.begin() + at,
                Engine::OrderedJson{
                    {"name", "DailyRaceController"},
                    {"components", {{{"id", "dailyRaceController"}, {"type", "DailyRaceController"}}}}});
    }

    Engine::GameObject* Object(const std::string& name) {
        // Passing true includes inactive objects, so closed panels are found as well. The first
        // match wins if a name repeats.
        for (auto* rect : Engine::FindObjectsOfType<Engine::Transform>(true))
            if (rect->gameObject()->name() == name) return rect->gameObject();
        return nullptr;
    }
    // The object `name` under an object named `parent`.
    Engine::GameObject* Child(const std::string& parent, const std::string& name) {
        // Only the direct parent is compared. This tells apart names that repeat, such as Unlocked
        // under each KeyStep.
        for (auto* t : Engine::FindObjectsOfType<Engine::Transform>(true)) {
            auto* up = t->parent();
            if (t->gameObject()->name() == name && up && up->gameObject()->name() == parent)
                return t->gameObject();
        }
        return nullptr;
    }
    std::string TextOf(const std::string& parent, const std::string& name) {
        auto* object = Child(parent, name);
        auto* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    bool Active(const std::string& name) {
        // A name absent from the scene gives false, the same answer as for an object inactive by
        // itself or through a parent.
        auto* object = Object(name);
        return object && object->activeInHierarchy();
    }
    std::string StateOf(const std::string& name) {
        auto* object = Object(name);
        auto* animator = object ? object->GetComponent<Engine::Animator>() : nullptr;
        return animator ? animator->GetCurrentAnimatorStateInfo().name : "<none>";
    }
    // Plays and ends a race at once, in `place`.
    void QuickRace(int place) {
        // No frame runs between the two calls, so the menu's closing animation is skipped. Place 1
        // moves the stage on by one; other places leave it.
        game->Play();
        game->EndGame(place);
    }

    std::unique_ptr<Fakes::RecordingArcadeEvents> events;
};

}  // namespace Tests
