#pragma once
#include <optional>
#include <string>
#include <vector>

#include "foundation/extensions/ArrayExtension.h"
#include "playerdata/store/DataType.h"
#include "playerdata/store/StandardResponse.h"

namespace Engine {
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::DataCacheNS {

// The reply of "data/get/all". The entry list is none when the reply did not carry one.
class DataResponse : public StandardResponse {
public:
    static void RegisterType(Engine::TypeRegistry& registry);

    static constexpr const char* TypeName = "DataResponse";
    std::optional<std::vector<DataType>> userData;

    const std::optional<std::vector<DataType>>& UserData() const { return userData; }
    std::string ToString() const {
        const std::vector<DataType>* entries = userData ? &*userData : nullptr;
        return StandardResponse::ToString() +
               "\nUserData: " + Extensions::ArrayExtension::GetString(entries).value_or("");
    }
};

}  // namespace Zarvex::DataCacheNS
