/*
 * Reads the "ok" flag and the "error" text of a reply, filling the struct by position.
 */
#include "ingame_editor/chat/JsonSlackConverterFailure.h"

#include "ingame_editor/chat/ReplyFields.h"

namespace Zarvex::IngameEditor::Chat {

JsonSlackConverterFailure JsonSlackConverterFailure::Read(std::string_view body) {
    ReplyFields fields(body);
    return {fields.Bool("ok"), fields.Text("error")};
}

}  // namespace Zarvex::IngameEditor::Chat
