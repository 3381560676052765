#pragma once
#include <memory>
#include <string>

#include "ingame_editor/ParentEditableExposeAttribute.h"
#include "ingame_editor/ParentExposeAttribute.h"

namespace Engine {
class TypeInfo;
}

namespace Zarvex::IngameEditor {

// One marked member as discovery found it on one class. Rows and favourites key their maps by
// the record object itself, which discovery makes once per class and member.
class ParentExposedRepresentation {
public:
    virtual ~ParentExposedRepresentation() = default;

    const Engine::TypeInfo* type = nullptr;  // the class searched, not necessarily the declaring one
    bool isStatic = false;
    std::shared_ptr<ParentExposeAttribute> exposeAttribute;

    // "favorite-" + the class's full name + "." + the member's name.
    virtual std::string GetFavoriteKey() const;
    // Empty for a parameter's record, which has no member.
    virtual std::string MemberName() const = 0;

    ParentEditableExposeAttribute* editableExposeAttribute() const {
        return dynamic_cast<ParentEditableExposeAttribute*>(exposeAttribute.get());
    }
};

}  // namespace Zarvex::IngameEditor
