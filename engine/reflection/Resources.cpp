/*
 * Finds JSON assets by resource path, builds typed objects from them and keeps those objects in a
 * process-wide cache. Load looks in the cache first, then goes through LoadJson, LoadText and
 * Resolve, where the overlay root is tried before the content root. One mutex guards the roots and
 * the cache, and since the root getters lock it themselves, it must not be held while a path is
 * resolved.
 */
#include "engine/reflection/Resources.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/reflection/RecordSerializer.h"

namespace Engine {

namespace {
struct State {
    std::mutex lock;
    bool rootSet = false;
    std::filesystem::path contentRoot;
    std::filesystem::path overlayRoot;
    std::vector<Resources::LoadedAsset> loaded;
};

State& GetState() {
    // Built on first use, so it is ready even for calls made during static initialisation
    // elsewhere.
    static State state;
    return state;
}

std::filesystem::path DefaultContentRoot() {
    // An empty variable counts as unset; the fallback is relative to the working directory.
    if (const char* fromEnvironment = std::getenv("TRAVOR_CONTENT_DIR"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return "content";
}

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
}  // namespace

// Assets already cached stay; only later file lookups use the new root.
void Resources::SetContentRoot(std::filesystem::path root) {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    state.contentRoot = std::move(root);
    state.rootSet = true;
}

std::filesystem::path Resources::ContentRoot() {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    // The flag, not an empty path, tells whether a root was chosen, so an explicitly empty root is
    // kept and the environment is consulted at most once.
    if (!state.rootSet) {
        state.contentRoot = DefaultContentRoot();
        state.rootSet = true;
    }
    return state.contentRoot;
}

void Resources::SetOverlayRoot(std::filesystem::path root) {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    state.overlayRoot = std::move(root);
}

std::filesystem::path Resources::OverlayRoot() {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    return state.overlayRoot;
}

// Relative, "/"-separated, no empty, "." or ".." segment: a path that cannot
// name anything outside the roots, whatever the file system does with it.
bool Resources::IsValidPath(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/') return false;
    // On Windows a backslash separates segments and a colon marks a drive, and the '/' split below
    // would see neither.
    if (resourcePath.find('\\') != std::string_view::npos ||
        resourcePath.find('\0') != std::string_view::npos || resourcePath.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The <= lets a trailing slash produce a last, empty segment: for "a/" start becomes 2, equal
    // to the size, and the path is refused.
    while (start <= resourcePath.size()) {
        std::size_t end = resourcePath.find('/', start);
        if (end == std::string_view::npos) end = resourcePath.size();
        std::string_view segment = resourcePath.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view resourcePath) {
    if (!IsValidPath(resourcePath)) {
        Debug::LogError("[Resources] Refused resource path '" + std::string(resourcePath) +
                        "': it must be relative, without '.', '..' or empty segments.");
        return std::nullopt;
    }
    std::string relative = std::string(resourcePath) + ".json";
    std::filesystem::path overlay = OverlayRoot();
    // The overlay holds assets directly, while the content root keeps them under Resources.
    if (!overlay.empty() && IsFile(overlay / relative)) return overlay / relative;
    std::filesystem::path content = ContentRoot() / "Resources" / relative;
    if (IsFile(content)) return content;
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    std::optional<std::filesystem::path> file = Resolve(resourcePath);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that failed to open has failbit without eofbit and is reported here; an empty file
    // gives empty text.
    if (!in.good() && !in.eof()) {
        Debug::LogError("[Resources] Could not read '" + file->string() + "'.");
        return std::nullopt;
    }
    return text.str();
}

std::optional<OrderedJson> Resources::LoadJson(std::string_view resourcePath) {
    std::optional<std::string> text = LoadText(resourcePath);
    if (!text) return std::nullopt;
    std::string error;
    std::optional<OrderedJson> json = RecordSerializer::Parse(*text, &error);
    if (!json) {
        Debug::LogError("[Resources] Broken JSON in '" + Resolve(resourcePath)->string() + "': " + error);
        return std::nullopt;
    }
    return json;
}

std::shared_ptr<void> Resources::Load(std::string_view resourcePath, const TypeInfo& type) {
    State& state = GetState();
    {
        // Released before the file is read: Resolve locks the same non-recursive mutex through the
        // root getters, so holding it would deadlock.
        std::lock_guard guard(state.lock);
        // An entry matches when its type can be viewed as the requested one. The returned pointer
        // aims at that part of the object but shares ownership of the whole.
        for (const LoadedAsset& asset : state.loaded)
            if (asset.Path == resourcePath && asset.Type->IsAssignableTo(type))
                return std::shared_ptr<void>(asset.Object, asset.Type->CastTo(asset.Object.get(), type));
    }
    std::optional<OrderedJson> json = LoadJson(resourcePath);
    if (!json) return nullptr;
    std::string file = Resolve(resourcePath)->string();
    std::shared_ptr<void> instance = type.CreateInstance();
    if (!instance) {
        Debug::LogError("[Resources] Cannot create a " + type.Name() + " for '" + file + "'.");
        return nullptr;
    }
    RecordSerializer::ReadResult result = RecordSerializer::FromJsonValue(*json, instance.get(), type);
    if (!result) {
        Debug::LogError("[Resources] Broken asset '" + file + "': " + result.Error);
        return nullptr;
    }
    for (const std::string& warning : result.Warnings)
        Debug::LogWarning("[Resources] '" + file + "': " + warning + "; the default stays.");
    // Reached only after a successful read, so a path that failed is tried again on the next call.
    std::lock_guard guard(state.lock);
    state.loaded.push_back(LoadedAsset{std::string(resourcePath), &type, instance});
    return instance;
}

std::vector<Resources::LoadedAsset> Resources::LoadedOfType(const TypeInfo& type) {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    std::vector<LoadedAsset> out;
    // Each copy carries the requested type, matching its cast pointer.
    for (const LoadedAsset& asset : state.loaded)
        if (asset.Type->IsAssignableTo(type))
            out.push_back(LoadedAsset{
                asset.Path, &type,
                std::shared_ptr<void>(asset.Object, asset.Type->CastTo(asset.Object.get(), type))});
    return out;
}

void Resources::ClearCache() {
    State& state = GetState();
    std::lock_guard guard(state.lock);
    // Drops only the cache's references; objects held elsewhere live on.
    state.loaded.clear();
}

}  // namespace Engine
