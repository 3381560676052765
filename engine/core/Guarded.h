#pragma once
#include <exception>
#include <string>

#include "engine/core/Debug.h"

namespace Engine {

// Runs one engine callback: an exception it throws is written on the exception channel and
// goes no further, so one failing component, hook or listener never stops the frame.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Exception in ") + what + ": " + e.what());
    } catch (...) {
        Debug::LogException(std::string("Exception in ") + what);
    }
}

}  // namespace Engine
