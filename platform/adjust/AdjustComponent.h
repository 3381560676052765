#pragma once
#include "engine/core/Component.h"

namespace Platform {

// The Adjust SDK's engine component. Started manually (Adjust::start) when `startManually` is
// set, which is how the analytics bridge uses it.
class AdjustComponent : public Engine::Component {
public:
    bool startManually = true;
};

}  // namespace Platform
