#include "engine/net/MultipartForm.h"

namespace Engine {

void MultipartForm::AddField(std::string_view name, std::string_view value, std::string_view contentType) {
    _parts.push_back(Part{std::string(name), std::string(value), {}, std::string(contentType)});
}

void MultipartForm::AddFile(std::string_view name, std::string_view fileName, std::string_view data,
                            std::string_view contentType) {
    // A file part always names a file; an unnamed one would turn into a plain field.
    std::string file = fileName.empty() ? std::string("file") : std::string(fileName);
    std::string type =
        contentType.empty() ? std::string("application/octet-stream") : std::string(contentType);
    _parts.push_back(Part{std::string(name), std::string(data), std::move(file), std::move(type)});
}

}  // namespace Engine
