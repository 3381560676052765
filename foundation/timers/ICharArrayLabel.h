#pragma once
#include "engine/ui/ICharArrayLabel.h"

namespace Zarvex::Dates {

// The engine's character-buffer label (its Text implements it); the countdown texts write into it.
using ICharArrayLabel = Engine::ICharArrayLabel;

}  // namespace Zarvex::Dates
