#pragma once

namespace Zarvex::Services::DevTools::Event {

// The identity of one registration.
struct HandlerId {
    int Id = 0;
};

}  // namespace Zarvex::Services::DevTools::Event
