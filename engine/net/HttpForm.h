#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Fields of an application/x-www-form-urlencoded body, sent in the order added.
// A name may repeat, as in any form.
class HttpForm {
public:
    using Field = std::pair<std::string, std::string>;

    HttpForm() = default;
    HttpForm(std::initializer_list<Field> fields) : _fields(fields) {}

    void Add(std::string_view name, std::string_view value);
    const std::vector<Field>& Fields() const { return _fields; }
    bool Empty() const { return _fields.empty(); }

    // name=value pairs joined by "&", each side encoded with UrlEncoding::EncodeFormComponent;
    // an empty form gives "".
    std::string Encode() const;

    static constexpr const char* ContentType = "application/x-www-form-urlencoded";

private:
    std::vector<Field> _fields;
};

}  // namespace Engine
