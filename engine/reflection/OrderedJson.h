#pragma once
#include <nlohmann/json_fwd.hpp>

namespace Engine {

// The engine serialiser's JSON value, named without the whole library: for headers that only
// pass it along.
using OrderedJson = nlohmann::ordered_json;

}  // namespace Engine
