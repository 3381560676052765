#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "meta/misc/AndroidPopUpOptions.h"
#include "meta/misc/MESSAGE_STATE.h"

namespace Engine {
class TypeRegistry;
}

namespace Zarvex {

// One native rate-us dialog: a scene object named "AndroidRateUsPopUp" that receives the dialog's
// answer ("1" remind, "2" declined, anything else rated), opens the store page for a rating,
// completes the pending result with the first answer and goes. Main thread only.
class AndroidRateUsPopUp : public Engine::Component {
public:
    static constexpr const char* ObjectName = "AndroidRateUsPopUp";

    static Engine::Task<MESSAGE_STATE> Create();
    static Engine::Task<MESSAGE_STATE> Create(AndroidPopUpOptions options);
    // The store's page of this app, from the store address setting and the app's identifier.
    static std::string DefaultAppLink();

    void OnRatePopUpCallBack(std::string result);

    const std::string& appLink() const { return _appLink; }

    static void RegisterType(Engine::TypeRegistry& registry);

private:
    std::string _appLink;
    Engine::TaskCompletionSource<MESSAGE_STATE> _tcs;
    MESSAGE_STATE _previousMessageState = MESSAGE_STATE::NOT_SHOWN;
};

}  // namespace Zarvex
