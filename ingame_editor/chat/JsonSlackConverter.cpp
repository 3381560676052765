/*
 * Reads a reply body through ReplyFields and keeps nothing but its "ok" flag.
 */
#include "ingame_editor/chat/JsonSlackConverter.h"

#include "ingame_editor/chat/ReplyFields.h"

namespace Zarvex::IngameEditor::Chat {

JsonSlackConverter JsonSlackConverter::Read(std::string_view body) {
    ReplyFields fields(body);
    return {fields.Bool("ok")};
}

}  // namespace Zarvex::IngameEditor::Chat
