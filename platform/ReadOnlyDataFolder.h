#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Task.h"

namespace Platform {

// The program's read-only data: files under "ReadOnlyData/" of the overlay folder (--resources)
// or, when the overlay has none, of the content folder. Paths that would leave the folder
// (absolute, "..", links pointing out) are refused.
class ReadOnlyDataFolder {
public:
    static constexpr const char* FOLDER_NAME = "ReadOnlyData";

    // The file a read would take; none when missing or refused (with the reason). Main thread.
    static std::optional<std::filesystem::path> Resolve(std::string_view relativePath, std::string& error);
    // The file's bytes, read on a worker and handed back on the main thread; none when missing,
    // refused or unreadable (with the reason). Started on the main thread.
    struct ReadResult {
        std::optional<std::string> bytes;
        std::string error;
    };
    static Engine::Task<ReadResult> ReadAsync(std::string relativePath);
};

}  // namespace Platform
