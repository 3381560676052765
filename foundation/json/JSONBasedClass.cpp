/*
 * Writes a record by passing itself, the indentation and the mode to WriteTree.
 */
#include "foundation/json/JSONBasedClass.h"

namespace Zarvex::Json {

void JSONBasedClass::WriteToStringBuilder(std::string& sb, int aIndent, int aIndentInc,
                                          JSON_TEXTMODE aMode) const {
    WriteTree(this, sb, aIndent, aIndentInc, aMode);
}

}  // namespace Zarvex::Json
