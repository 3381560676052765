/*
 * Lists registered types, shortens their names and compares generic types by name.
 * IsSubclassOfRawGeneric reduces both sides with GenericDefinitionName and walks up the base types
 * until two definitions agree.
 */
#include "foundation/utils/TypesGetter.h"

namespace Zarvex::Utils {

namespace {
// Text without the separator comes back whole, so the calls can be chained on names lacking either
// one.
std::string_view AfterLast(std::string_view text, char separator) {
    auto at = text.rfind(separator);
    return at == std::string_view::npos ? text : text.substr(at + 1);
}
}  // namespace

std::vector<const Engine::TypeInfo*> TypesGetter::GetAllTypes(const Engine::TypeRegistry& registry) {
    return registry.All();
}

std::string TypesGetter::GetSimpleName(const Engine::TypeInfo& type) {
    return GetSimpleName(type.Name());
}

std::string TypesGetter::GetSimpleName(std::string_view typeName) {
    constexpr std::string_view list = "List<";
    if (typeName.starts_with(list) && typeName.ends_with('>'))
        return "List<" + GetSimpleName(typeName.substr(list.size(), typeName.size() - list.size() - 1)) + ">";
    // "Zarvex.Shop.ShopItem+Status" becomes "ShopItem+Status", then "Status".
    return std::string(AfterLast(AfterLast(typeName, '.'), '+'));
}

std::string TypesGetter::GenericDefinitionName(std::string_view typeName) {
    // Cutting at the first bracket drops nested arguments as well: "A<B<C>>" gives "A<>", and
    // "A<>" stays unchanged.
    auto open = typeName.find('<');
    if (open == std::string_view::npos) return std::string(typeName);
    return std::string(typeName.substr(0, open)) + "<>";
}

bool TypesGetter::IsSubclassOfRawGeneric(const Engine::TypeInfo& toCheck, const Engine::TypeInfo& generic) {
    return IsSubclassOfRawGeneric(toCheck, std::string_view(generic.Name()));
}

bool TypesGetter::IsSubclassOfRawGeneric(const Engine::TypeInfo& toCheck, std::string_view generic) {
    const std::string definition = GenericDefinitionName(generic);
    // Starts at the type itself, so a type matches its own definition.
    for (const Engine::TypeInfo* type = &toCheck; type; type = type->Base())
        if (GenericDefinitionName(type->Name()) == definition) return true;
    return false;
}

}  // namespace Zarvex::Utils
