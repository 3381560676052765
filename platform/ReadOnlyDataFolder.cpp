/*
 * Finds a file by relative path in the data folders and reads it whole in a task. ReadAsync
 * resolves the path before starting the task, and Resolve tries the overlay's folder ahead of the
 * content's. Inside accepts a file only if it really lies below the folder. Failures travel as
 * error text in the result.
 */
#include "platform/ReadOnlyDataFolder.h"

#include <fstream>
#include <sstream>

#include "engine/core/Tasks.h"
#include "engine/reflection/Resources.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

// The file below `root`, when it exists and its real path stays inside the root's real path.
std::optional<fs::path> Inside(const fs::path& root, std::string_view relativePath) {
    if (root.empty()) return std::nullopt;
    // The error_code overloads report a missing or unreadable path here instead of throwing.
    std::error_code failure;
    fs::path file = root / fs::path(std::string(relativePath));
    if (!fs::is_regular_file(file, failure)) return std::nullopt;
    // Both paths are made canonical, which resolves symbolic links, so that comparing them shows
    // where the file really is.
    fs::path realRoot = fs::canonical(root, failure);
    if (failure) return std::nullopt;
    fs::path realFile = fs::canonical(file, failure);
    if (failure) return std::nullopt;
    // With root /d/ro, the file /d/ro/a/b gives "a/b" and is accepted, while a link leading to
    // /d/x gives "../x" and is refused.
    auto rel = realFile.lexically_relative(realRoot);
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    return realFile;
}

}  // namespace

std::optional<fs::path> ReadOnlyDataFolder::Resolve(std::string_view relativePath, std::string& error) {
    if (!Engine::Resources::IsValidPath(relativePath)) {
        error = "refused path '" + std::string(relativePath) +
                "': it must be relative, without '.', '..' or empty segments";
        return std::nullopt;
    }
    // An overlay file hides the content file of the same path; if the overlay lacks it, the search
    // goes on.
    fs::path overlay = Engine::Resources::OverlayRoot();
    if (!overlay.empty())
        if (auto found = Inside(overlay / FOLDER_NAME, relativePath)) return found;
    if (auto found = Inside(Engine::Resources::ContentRoot() / FOLDER_NAME, relativePath)) return found;
    error = "no file '" + std::string(relativePath) + "' in the read-only data folders";
    return std::nullopt;
}

Engine::Task<ReadOnlyDataFolder::ReadResult> ReadOnlyDataFolder::ReadAsync(std::string relativePath) {
    ReadResult refused;
    std::optional<fs::path> file = Resolve(relativePath, refused.error);
    // A refused or missing path yields a finished task, so callers handle it like a failed read.
    if (!file) return Engine::Tasks::FromResult(std::move(refused));
    // The path is captured by value because this function returns before the task is necessarily
    // done.
    return Engine::Tasks::Run([path = file->string()]() {
        ReadResult done;
        // Binary mode keeps the bytes as they are, without line-end translation.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        if (in && (bytes << in.rdbuf()))
            done.bytes = bytes.str();
        else
            done.error = "cannot read '" + fs::path(path).filename().string() + "'";
        return done;
    });
}

}  // namespace Platform
