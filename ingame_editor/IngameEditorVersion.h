/*
 * Holds the editor's version as a string constant fixed at compile time.
 */
#pragma once

namespace Zarvex::IngameEditor {

struct IngameEditorVersion {
    static constexpr const char* Version = "2.3.3";
};

}  // namespace Zarvex::IngameEditor
