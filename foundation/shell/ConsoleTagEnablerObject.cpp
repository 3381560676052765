/*
 * Keeps an on/off row for each log source and one switch for custom tags, all guarded by a single
 * mutex. The rows are made on first use, when a getter or setter finds none and EnsureRows fills
 * them in as disabled. EnsureRows and the functions ending in Locked expect the caller to hold the
 * mutex. It is not recursive, so code that holds it must not call GetTag, SetTag or another
 * function that takes it.
 */
#include "foundation/shell/ConsoleTagEnablerObject.h"
#include "engine/reflection/TypeBuilder.h"

namespace Zarvex::Shell {

// Going through the assignment means the source is read under its own lock; the new object keeps a
// fresh mutex.
ConsoleTagEnablerObject::ConsoleTagEnablerObject(const ConsoleTagEnablerObject& other) {
    *this = other;
}

ConsoleTagEnablerObject& ConsoleTagEnablerObject::operator=(const ConsoleTagEnablerObject& other) {
    // Without this test a self-assignment would try to lock the same mutex twice.
    if (this == &other) return *this;
    // scoped_lock takes both mutexes with deadlock avoidance, so a = b on one thread and b = a on
    // another cannot block each other.
    std::scoped_lock guard(_lock, const_cast<std::mutex&>(other._lock));
    TagsEnabled = other.TagsEnabled;
    CustomFlagKey = other.CustomFlagKey;
    CustomTagsEnabled = other.CustomTagsEnabled;
    return *this;
}

// Also serves as a reset: emplace discards existing rows, every listed source starts disabled and
// custom tags are switched on.
void ConsoleTagEnablerObject::CreateDictionaryLocked() {
    TagsEnabled.emplace();
    CustomTagsEnabled = true;
    for (LogSource source : AllLogSources) SetTagLocked(source, false);
}

void ConsoleTagEnablerObject::CreateDictionary() {
    std::lock_guard<std::mutex> guard(_lock);
    CreateDictionaryLocked();
}

void ConsoleTagEnablerObject::EnsureRows() {
    // Only an absent list is filled. A list that exists but lacks a source is left so, and GetTag
    // then answers nullopt for that source.
    if (!TagsEnabled) CreateDictionaryLocked();
}

// Needs existing rows, since TagsEnabled is dereferenced unchecked. A source without a row gets
// one at the end.
void ConsoleTagEnablerObject::SetTagLocked(LogSource source, bool enabled) {
    for (auto& row : *TagsEnabled) {
        if (row.source == source) {
            row.enabled = enabled;
            return;
        }
    }
    TagsEnabled->push_back({source, enabled});
}

std::optional<ConsoleTagEnablerObject::TagEnabler> ConsoleTagEnablerObject::GetTag(LogSource source) {
    std::lock_guard<std::mutex> guard(_lock);
    EnsureRows();
    for (const auto& row : *TagsEnabled)
        if (row.source == source) return row;
    return std::nullopt;
}

void ConsoleTagEnablerObject::SetTag(LogSource source, bool enabled) {
    std::lock_guard<std::mutex> guard(_lock);
    EnsureRows();
    SetTagLocked(source, enabled);
}

void ConsoleTagEnablerObject::EnableTag(LogSource tag, bool enabled) {
    SetTag(tag, enabled);
}

void ConsoleTagEnablerObject::SetAllTags(bool enabled) {
    // The lock is taken anew for each source, so another thread may see some tags changed and
    // others not yet.
    for (LogSource source : AllLogSources) EnableTag(source, enabled);
}

bool ConsoleTagEnablerObject::IsTagEnabled(LogSource tag) {
    // GetTag returns a copy of the row, so it can be read here after the lock is released; a
    // source without a row counts as disabled.
    auto row = GetTag(tag);
    return row && row->enabled;
}

bool ConsoleTagEnablerObject::AreCustomTagsEnabled() {
    std::lock_guard<std::mutex> guard(_lock);
    EnsureRows();
    return CustomTagsEnabled;
}

std::map<LogSource, bool> ConsoleTagEnablerObject::GetTags() {
    std::lock_guard<std::mutex> guard(_lock);
    EnsureRows();
    // The caller gets its own map, ordered by source, which later tag changes do not affect.
    std::map<LogSource, bool> tags;
    for (const auto& row : *TagsEnabled) tags[row.source] = row.enabled;
    return tags;
}

void ConsoleTagEnablerObject::RegisterType(Engine::TypeRegistry& registry) {
    registry.Class<TagEnabler>("Zarvex.Shell.ConsoleTagEnablerObject+TagEnabler")
        .Field("source", &TagEnabler::source)
        .Field("enabled", &TagEnabler::enabled);
    registry.Class<ConsoleTagEnablerObject>("Zarvex.Shell.ConsoleTagEnablerObject")
        .Field("TagsEnabled", &ConsoleTagEnablerObject::TagsEnabled)
        .Field("CustomFlagKey", &ConsoleTagEnablerObject::CustomFlagKey)
        .Field("CustomTagsEnabled", &ConsoleTagEnablerObject::CustomTagsEnabled);
}

}  // namespace Zarvex::Shell
