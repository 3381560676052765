#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/reflection/Resources.h"
#include "tests/engine/TempFolder.h"

// A test's data folder and resource overlay folder, under one temporary folder.
class OverlayFolders {
public:
    std::filesystem::path DataFolder() const { return folder.Path() / "data"; }
    std::filesystem::path OverlayFolder() const { return folder.Path() / "overlay"; }
    // Writes a file of the overlay folder by its path there; resources read before are read again.
    void WriteOverlay(const std::string& path, const std::string& text) const {
        std::filesystem::path file = OverlayFolder() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        Engine::Resources::ClearCache();
    }

    TempFolder folder;
};
