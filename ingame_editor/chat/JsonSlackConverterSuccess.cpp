/*
 * Reads four keys of a reply through ReplyFields and fills the struct by position, so their order
 * matters.
 */
#include "ingame_editor/chat/JsonSlackConverterSuccess.h"

#include "ingame_editor/chat/ReplyFields.h"

namespace Zarvex::IngameEditor::Chat {

JsonSlackConverterSuccess JsonSlackConverterSuccess::Read(std::string_view body) {
    ReplyFields fields(body);
    return {fields.Bool("ok"), fields.Text("channel"), fields.Text("ts"), fields.Text("message")};
}

}  // namespace Zarvex::IngameEditor::Chat
