#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// The player's data folder and the files in it.
class DataFolder {
public:
    // Creates the missing folders readable by the player only (0700). An
    // existing folder is left as it is (it may be one the player chose), with a
    // warning when others can read it. False with the reason when unusable.
    static bool Ensure(const std::filesystem::path& folder, std::string& error);

    // Moves a damaged file aside as "<name>.damaged-<UTC time>", with its
    // companions ("<name>-wal" and the like) under the same new name. Answers
    // the new path; none with the reason when the move failed.
    static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                                          std::string& error);
};

}  // namespace Engine
