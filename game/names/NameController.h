#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/extensions/ExtensionsRandom.h"

namespace Engine {
class TypeRegistry;
}

namespace Game {

// Deals the opponents' nicknames, ten per race, from a shuffled pool of the table, so that no
// name comes back until the pool runs low.
class NameController : public Engine::Component {
public:
    static constexpr int NameCount = 292;
    static constexpr int NamesPerRace = 10;

    NameController();

    void Init();
    std::vector<std::string> GetEnemyNames();

    // Fisher-Yates on the class's own generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        auto n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = Rng().Next(n);
            --n;
            std::swap(list[k], list[n]);
        }
    }
    // The generator starts from the clock once per run; a seed replays a run (tests, benchmarks).
    static void Seed(std::uint64_t seed) { Rng() = Zarvex::Extensions::Random(seed); }

    const std::array<std::string, NameCount>& NameList() const { return _nameList; }
    const std::vector<std::string>& NameAvailable() const { return _nameAvailable; }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    static Zarvex::Extensions::Random& Rng() {
        static Zarvex::Extensions::Random rng;
        return rng;
    }

    std::array<std::string, NameCount> _nameList;
    std::vector<std::string> _nameAvailable;
};

}  // namespace Game
