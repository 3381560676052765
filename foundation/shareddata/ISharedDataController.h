#pragma once
#include <cstdint>
#include <string>

namespace Zarvex::Sharing {

// The back end of SharedData: where data shared beyond the app is kept.
class ISharedDataController {
public:
    virtual ~ISharedDataController() = default;
    virtual void Init() = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key) = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual std::int32_t GetInt(const std::string& key) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key) = 0;
    virtual bool CanShareData() = 0;
    virtual void Reset() = 0;
};

}  // namespace Zarvex::Sharing
