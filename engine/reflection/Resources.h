#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/OrderedJson.h"
#include "engine/reflection/TypeRegistry.h"

namespace Engine {

// Content files by resource path: "ZarLogger/ZarLoggerSettings" is
// <content root>/Resources/ZarLogger/ZarLoggerSettings.json. A file of the
// same path under the overlay folder (the program's --resources DIR) replaces
// the content one. A missing file reads as missing and writes nothing (each
// caller decides what that means); a broken one writes an error line with
// its path and reads as missing. Paths that would leave the root (absolute,
// "..", empty segments, backslashes) are refused with an error line.
// Main thread only.
class Resources {
public:
    // The content folder (the one holding Resources/). By default
    // $TRAVOR_CONTENT_DIR, else "content" below the working folder.
    static void SetContentRoot(std::filesystem::path root);
    static std::filesystem::path ContentRoot();
    // Empty for none.
    static void SetOverlayRoot(std::filesystem::path root);
    static std::filesystem::path OverlayRoot();

    static bool IsValidPath(std::string_view resourcePath);
    // The file a load would read: the overlay's when present, else the
    // content one when present; nothing when missing or refused.
    static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath);

    static std::optional<std::string> LoadText(std::string_view resourcePath);
    static std::optional<OrderedJson> LoadJson(std::string_view resourcePath);

    // A settings asset: a new T made through the registry, its fields set
    // from the file's object (after-load hook run), cached per path for the
    // run. Null when missing or broken, or T is not registered.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view resourcePath,
                                   const TypeRegistry& registry = TypeRegistry::Main()) {
        const TypeInfo* type = registry.Of<T>();
        if (!type) return nullptr;
        std::shared_ptr<void> asset = Load(resourcePath, *type);
        return asset ? std::shared_ptr<T>(asset, static_cast<T*>(asset.get())) : nullptr;
    }
    // The asset points at `type`'s part of the object.
    static std::shared_ptr<void> Load(std::string_view resourcePath, const TypeInfo& type);

    struct LoadedAsset {
        std::string Path;
        const TypeInfo* Type = nullptr;
        std::shared_ptr<void> Object;  // `Type`'s part
    };
    // Every asset loaded so far whose type is assignable to `type`, in load order.
    static std::vector<LoadedAsset> LoadedOfType(const TypeInfo& type);
    // Forgets the loaded assets (tests, and a content reload).
    static void ClearCache();
};

}  // namespace Engine
