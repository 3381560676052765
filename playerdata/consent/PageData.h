#pragma once
#include <optional>
#include <string>
#include <vector>

#include "playerdata/consent/ConsentMap.h"

namespace Zarvex::GDPR {

// What a page is shown with: the stored answers (main page) or a purpose's partner names
// (partners page); nothing for the first page.
struct PageData {
    std::optional<ConsentMap> consents;
    std::optional<std::vector<std::string>> partners;
};

}  // namespace Zarvex::GDPR
