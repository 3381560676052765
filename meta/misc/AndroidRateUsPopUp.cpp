/*
 * Shows a rate-us dialog and turns its text answer into a task result. Create makes a scene
 * object, keeps the store link on its component and hands the texts to AndroidNative. The answer
 * later arrives at OnRatePopUpCallBack, which completes the task that Create returned and destroys
 * the object.
 */
#include "meta/misc/AndroidRateUsPopUp.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/reflection/TypeBuilder.h"
#include "foundation/appid/ApplicationIdentifier.h"
#include "meta/misc/AndroidNative.h"
#include "meta/misc/RateUsSettings.h"

namespace Zarvex {

std::string AndroidRateUsPopUp::DefaultAppLink() {
    return RateUsSettings::Instance()->AppPageLink(ApplicationId::ApplicationIdentifier::Get());
}

Engine::Task<MESSAGE_STATE> AndroidRateUsPopUp::Create() {
    return Create(AndroidPopUpOptions());
}

Engine::Task<MESSAGE_STATE> AndroidRateUsPopUp::Create(AndroidPopUpOptions options) {
    // A caller's own link wins; only an empty one is replaced.
    if (options.appLink.empty()) options.appLink = DefaultAppLink();
    auto* popUp = Engine::GameObject::Create(ObjectName)->AddComponent<AndroidRateUsPopUp>();
    // The link and the task are set up before the dialog is shown, so an answer finds both however
    // early it comes.
    popUp->_appLink = options.appLink;
    Engine::Task<MESSAGE_STATE> result = popUp->_tcs.GetTask();
    AndroidNative::ShowRateUsPopUp(options.title, options.message, options.rate, options.remind,
                                   options.declined);
    return result;
}

void AndroidRateUsPopUp::OnRatePopUpCallBack(std::string result) {
    const MESSAGE_STATE answer = result == "1"   ? MESSAGE_STATE::REMIND
                                 : result == "2" ? MESSAGE_STATE::DECLINED
                                                 : MESSAGE_STATE::RATED;
    // NOT_SHOWN means no answer yet. Storing the first one before the steps below makes a repeated
    // callback return here, so the store page opens at most once.
    if (_previousMessageState != MESSAGE_STATE::NOT_SHOWN) return;
    _previousMessageState = answer;
    if (answer == MESSAGE_STATE::RATED) AndroidNative::RedirectToAppStoreRatingPage(_appLink);
    // Completing runs the prompt's continuation now; this object is only destroyed at the frame's end.
    _tcs.TrySetResult(answer);
    if (Engine::GameObject* go = gameObject()) Engine::Object::Destroy(go);
}

void AndroidRateUsPopUp::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<AndroidRateUsPopUp>()) return;
    registry.Class<AndroidRateUsPopUp>("AndroidRateUsPopUp")
        .Component()
        .Method("OnRatePopUpCallBack", &AndroidRateUsPopUp::OnRatePopUpCallBack)
        .AddableComponent();
}

}  // namespace Zarvex
