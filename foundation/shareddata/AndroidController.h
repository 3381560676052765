#pragma once
#include "foundation/shareddata/ISharedDataController.h"

namespace Zarvex::Sharing {

// The platform's back end, which cannot share: it keeps nothing and answers empty values.
class AndroidController : public ISharedDataController {
public:
    void Init() override {}
    void SetString(const std::string&, const std::string&) override {}
    std::string GetString(const std::string&) override { return std::string(); }
    void SetInt(const std::string&, std::int32_t) override {}
    std::int32_t GetInt(const std::string&) override { return 0; }
    void SetFloat(const std::string&, float) override {}
    float GetFloat(const std::string&) override { return 0.0f; }
    bool CanShareData() override { return false; }
    void Reset() override {}
};

}  // namespace Zarvex::Sharing
