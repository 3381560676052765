#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Zarvex::Batching {

// What the batcher needs of the local store: its id list and batches as stored texts under
// plain keys, written at once (writing to disk is the store's business). Main thread.
class IBatchDataStore {
public:
    virtual ~IBatchDataStore() = default;
    virtual bool HasDataKey(std::string_view key) = 0;
    // The stored text; none when absent.
    virtual std::optional<std::string> GetText(std::string_view key) = 0;
    virtual void SetText(std::string_view key, std::string_view text) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // The store's own error line for a stored text that does not read as what was asked for.
    virtual void ReportUnreadable(std::string_view key, std::string_view error) = 0;
};

}  // namespace Zarvex::Batching
