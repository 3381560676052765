#pragma once
#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/event/Handler.h"
#include "foundation/event/IListenerRef.h"

namespace Zarvex::Services::DevTools::Event {

namespace Detail {
template <class T>
concept SelfCloning = requires(const T& value) {
    { value.Clone() } -> std::convertible_to<T>;
};
template <class T>
concept SharedSelfCloning = requires(const T& pointer) {
    typename T::element_type;
    { pointer->Clone() } -> std::convertible_to<T>;
};
}  // namespace Detail

// A process-wide table of handlers by event name. Triggering a name gives the value to each live
// handler registered under it, in registration order, and drops the handlers whose subscriber is gone.
// Main thread only.
class EventDispatcher {
public:
    EventDispatcher() = delete;

    // Adds a handler under the name; it lives until `listener` is disposed or dropped.
    static HandlerId Register(std::string_view eventName, std::weak_ptr<const IListenerRef> listener,
                              std::function<void(const std::any& value)> action);

    // A name with no list writes the no-listener line on the shell console and calls nothing.
    template <class T>
    static void Trigger(std::string_view eventName, const T& eventValue) {
        Dispatch(eventName, [&eventValue] { return std::any(GetValue(eventValue)); });
    }
    static void Trigger(std::string_view eventName) {
        Dispatch(eventName, [] { return std::any(); });
    }

    // A value that can clone itself gives a clone (for each handler its own), any other value itself.
    template <class T>
    static T GetValue(const T& baseValue) {
        if constexpr (Detail::SharedSelfCloning<T>) {
            return baseValue ? T(baseValue->Clone()) : baseValue;
        } else if constexpr (Detail::SelfCloning<T>) {
            return T(baseValue.Clone());
        } else {
            return baseValue;
        }
    }

    // Forgets every handler (tests; a new run of the program starts empty anyway).
    static void Clear();

private:
    static void Dispatch(std::string_view eventName, const std::function<std::any()>& value);

    static int _id;
    // Counts the clears, so a walk knows its list is gone.
    static std::uint64_t _generation;
    static std::map<std::string, std::vector<Handler>, std::less<>> _listener;
};

}  // namespace Zarvex::Services::DevTools::Event
