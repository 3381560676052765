#pragma once

namespace Zarvex::Settings {

// A settings asset told once that it has just been obtained as the single instance of its type.
class IScriptableSingleton {
public:
    virtual ~IScriptableSingleton() = default;
    virtual void OnInit() = 0;
};

}  // namespace Zarvex::Settings
