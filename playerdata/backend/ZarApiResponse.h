#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/RecordSerializer.h"
#include "engine/reflection/TypeRegistry.h"
#include "playerdata/backend/ResponseStatus.h"
#include "playerdata/backend/ZarApiError.h"

namespace Zarvex::Api {

// The backend's reply envelope {"status", "data", "errors"} over the route's data record T.
// T is a record registered with the type registry and has a static TypeName and ToString().
template <class T>
class ZarApiResponse {
public:
    ResponseStatus status = ResponseStatus::UNDEFINED;
    std::optional<T> data;
    std::vector<ZarApiError> errors;
    // False for an envelope the server sent without an "errors" list.
    bool hasErrors = false;

    ZarApiResponse() = default;
    explicit ZarApiResponse(ResponseStatus value) : status(value) {}

    ResponseStatus Status() const { return status; }
    const std::optional<T>& Data() const { return data; }
    const std::vector<ZarApiError>& Errors() const { return errors; }

    // Shared read-only envelopes without data or errors.
    static std::shared_ptr<const ZarApiResponse> AuthRequiredResponse() {
        static const auto shared = std::make_shared<const ZarApiResponse>(ResponseStatus::AUTH_REQUIRED);
        return shared;
    }
    static std::shared_ptr<const ZarApiResponse> IdRequiredResponse() {
        static const auto shared = std::make_shared<const ZarApiResponse>(ResponseStatus::ID_REQUIRED);
        return shared;
    }
    static std::shared_ptr<const ZarApiResponse> RetryResponse() {
        static const auto shared = std::make_shared<const ZarApiResponse>(ResponseStatus::RETRY);
        return shared;
    }

    // Reads an envelope by exact key names: unknown keys are ignored, missing ones keep their
    // defaults. Nothing (and `error` set) when the text is not a JSON object.
    static std::optional<ZarApiResponse> Parse(
        std::string_view text, std::string* error,
        const Engine::TypeRegistry& registry = Engine::TypeRegistry::Main()) {
        std::string why;
        std::optional<Engine::OrderedJson> json = Engine::RecordSerializer::Parse(text, &why);
        if (!json) {
            if (error) *error = why.empty() ? "not JSON" : why;
            return std::nullopt;
        }
        if (!json->is_object()) {
            if (error) *error = "the reply is not a JSON object";
            return std::nullopt;
        }
        ZarApiResponse response;
        auto status = json->find("status");
        if (status != json->end() && status->is_number_integer()) {
            response.status = static_cast<ResponseStatus>(status->template get<std::int64_t>());
        }
        auto dataValue = json->find("data");
        const Engine::TypeInfo* dataType = registry.Of<T>();
        if (dataValue != json->end() && dataValue->is_object() && dataType) {
            T record{};
            if (Engine::RecordSerializer::FromJsonValue(*dataValue, &record, *dataType))
                response.data = std::move(record);
        }
        auto errorsValue = json->find("errors");
        const Engine::TypeInfo* errorType = registry.Of<ZarApiError>();
        if (errorsValue != json->end() && errorsValue->is_array()) {
            response.hasErrors = true;
            for (const auto& item : *errorsValue) {
                ZarApiError entry;
                if (item.is_object() && errorType)
                    Engine::RecordSerializer::FromJsonValue(item, &entry, *errorType);
                response.errors.push_back(std::move(entry));
            }
        }
        return response;
    }

    // "[ZarApiResponse<T>] status: SUCCESS (1), data: ..., errors:\n...\n"
    std::string ToString() const {
        std::string text = std::string("[ZarApiResponse<") + T::TypeName +
                           ">] status: " + Api::ToString(status) + " (" +
                           std::to_string(static_cast<int>(status)) + ")";
        if (data) {
            std::string dataText = data->ToString();
            if (!dataText.empty()) text += ", data: " + dataText;
        }
        if (!errors.empty()) {
            text += ", errors:\n";
            for (const auto& entry : errors) text += entry.ToString() + "\n";
        }
        return text;
    }
};

}  // namespace Zarvex::Api
