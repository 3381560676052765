#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Parts of a multipart/form-data body, sent in the order added. The boundary
// is chosen by the transfer.
class MultipartForm {
public:
    struct Part {
        std::string Name;
        std::string Data;         // bytes of the part
        std::string FileName;     // empty for a plain field
        std::string ContentType;  // empty: no Content-Type line in the part
        bool IsFile() const { return !FileName.empty(); }
    };

    // A plain field; pass a content type such as "text/plain; charset=utf-8" to label it.
    void AddField(std::string_view name, std::string_view value, std::string_view contentType = {});
    // A file part. An empty content type is sent as "application/octet-stream".
    void AddFile(std::string_view name, std::string_view fileName, std::string_view data,
                 std::string_view contentType = {});

    const std::vector<Part>& Parts() const { return _parts; }
    bool Empty() const { return _parts.empty(); }

private:
    std::vector<Part> _parts;
};

}  // namespace Engine
