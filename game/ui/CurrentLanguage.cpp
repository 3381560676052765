/*
 * Keeps one language name for the whole process in a function-local static, built from Default on
 * first use.
 */
#include "game/ui/CurrentLanguage.h"

#include <utility>

namespace Game {

namespace {
std::string& Language() {
    static std::string language = CurrentLanguage::Default;
    return language;
}
}  // namespace

const std::string& CurrentLanguage::Get() {
    return Language();
}

void CurrentLanguage::Set(std::string language) {
    Language() = std::move(language);
}

}  // namespace Game
