/*
 * Collects name and value pairs and joins them into one URL-encoded form body.
 */
#include "engine/net/HttpForm.h"

#include "engine/net/UrlEncoding.h"

namespace Engine {

void HttpForm::Add(std::string_view name, std::string_view value) {
    _fields.emplace_back(std::string(name), std::string(value));
}

std::string HttpForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : _fields) {
        // Even a field with an empty name has written its "=", so the separator before the next
        // field isn't lost.
        if (!out.empty()) out += '&';
        out += UrlEncoding::EncodeFormComponent(name);
        out += '=';
        out += UrlEncoding::EncodeFormComponent(value);
    }
    return out;
}

}  // namespace Engine
