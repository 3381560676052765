/*
 * Carries a shop item through being locked, unlocked and selected, and picks what is drawn in each
 * of these states. A tap on a locked item goes to the shop, to a rewarded ad or to a social page,
 * and the unlocks that come later find the item again by id. Drawing starts from a status: it
 * chooses sprite, colour, 3D template and container, and GetRendererFor turns the last two into a
 * render record cached per status and shared when the templates match. Changing status first
 * detaches the cell from the old record. The rest copies, prints and registers the item through
 * reflection.
 */
#include "meta/shop/ShopItem.h"

#include <memory>
#include <typeindex>

#include "engine/core/TaskCompletionSource.h"
#include "engine/core/Tasks.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/extensions/IntrospectionExtensions.h"
#include "foundation/sequences/Sequence.h"
#include "foundation/services/ServicesManager.h"
#include "foundation/shell/ShellLog.h"
#include "game/ports/IAdsService.h"
#include "meta/shop/ShopController.h"
#include "meta/shop/ShopItem2DAnimated.h"
#include "meta/shop/ShopItemUI.h"
#include "meta/shop/ShopRendererController.h"
#include "meta/shop/ShopSocialSettings.h"
#include "platform/Browser.h"
#include "playerdata/ports/ServicePort.h"

namespace Zarvex::Shop {

namespace {
// The reward and the delayed unlock may come after a scene change: they find the item again
// through the scene's shop instead of holding it.
ShopItem* Find(const std::string& id) {
    // Instance can make a shop where Existing would not, and its result is still tested for null.
    // An id that the current shop does not hold also gives null, so every caller checks the item
    // before using it.
    ShopController* shop = ShopController::Instance();
    return shop ? shop->GetItem(id) : nullptr;
}
}  // namespace

// Must run while status() still gives the old status, which is why Unlock and Lock call it before
// their base versions. Both lookups pass a zero size, so the cell's own raw image sets the texture
// size, and either lookup may create and cache a record as a side effect.
void ShopItem::HandOverCellRender(ShopItemStatus target) {
    ShopItemUI* cell = shopItemUi.Get();
    Engine::RawImage* raw = cell ? cell->rawImageToDrawTexture.Get() : nullptr;
    if (!cell) return;
    auto current = GetRendererFor(status(), glm::vec2(0.0f), false);
    auto next = GetRendererFor(target, glm::vec2(0.0f), false);
    Engine::GameObject* currentRoot = current ? current->rootObject() : nullptr;
    Engine::GameObject* nextRoot = next ? next->rootObject() : nullptr;
    // The display is removed only when the root object changes. If both statuses share one 3D
    // object, the cell keeps showing it without interruption; if the target has no renderer, its
    // root counts as null and the old display goes.
    if (current && raw && currentRoot != nextRoot)
        current->RemoveRenderDisplay(dynamic_cast<Engine::RectTransform*>(raw->transform()));
}

bool ShopItem::Unlock(bool displayNotificationUI) {
    HandOverCellRender(ShopItemStatus::Unlocked);
    return ShopItem3DAnimated::Unlock(displayNotificationUI);
}

bool ShopItem::Lock() {
    HandOverCellRender(ShopItemStatus::Locked);
    return ShopItem3DAnimated::Lock();
}

// Goes through the shop because the shop holds the selection of each category. Returns false when
// there is no shop.
bool ShopItem::Select() {
    ShopController* shop = ShopController::Instance();
    return shop && shop->SelectItem(this);
}

void ShopItem::ClickedLocked() {
    switch (type) {
        case ShopItemType::Normal:
            if (ShopController* shop = ShopController::Instance()) shop->ClickedLocked(this);
            break;
        case ShopItemType::Rewarded:
            // The id is copied into the callback, not the item pointer, because the item may be
            // gone by the time the ad ends.
            WatchRewarded([id = id] {
                if (ShopItem* item = Find(id)) item->Unlock(false);
            });
            break;
        case ShopItemType::MultiRewarded:
            WatchRewarded([id = id] {
                ShopItem* item = Find(id);
                if (!item) return;
                // Counts down one per rewarded ad and stores the result before testing it: with 3
                // remaining, the first ad stores 2 and the item stays locked, while the third
                // stores 0 and unlocks it.
                const int remaining = item->GetRemainingRewardedToUnlock() - 1;
                item->SetRemainingRewardedToUnlock(remaining);
                if (remaining <= 0) item->Unlock(false);
            });
            break;
        case ShopItemType::Social: {
            OpenSocial();
            Sequences::Sequence::Run(
                [id = id] {
                    // This unlock asks for the notification UI, unlike the rewarded ones, which
                    // pass false.
                    if (ShopItem* item = Find(id)) item->Unlock(true);
                },
                SocialUnlockDelay);
            break;
        }
    }
}

// The reward itself runs through onSuccess, handed to the ads service; the returned task only
// reports how the showing ended. Without an ads service the task is already completed with false
// and onSuccess is not called.
Engine::Task<bool> ShopItem::WatchRewarded(std::function<void()> onSuccess) {
    auto* registry = Services::ServicesManager::Instance();
    auto* ads = registry ? Ports::ServicePort::Get<Game::Ports::IAdsService>(*registry) : nullptr;
    if (!ads) {
        Shell::ShellLog::LogWarning(Shell::LogSource::Shop,
                                    "No ads service: the item " + id + " stays locked");
        return Engine::Tasks::FromResult(false);
    }
    Engine::Task<Game::Ports::AD_STATUS> shown = ads->ShowRewarded("shop_" + id, [onSuccess] {
        if (onSuccess) onSuccess();
    });
    // Turns the task of an ad status into a task of bool. A showing that failed or was cancelled
    // becomes false, and the && keeps Result from being read unless the task completed
    // successfully.
    auto done = std::make_shared<Engine::TaskCompletionSource<bool>>();
    shown.OnCompleted([shown, done] {
        const bool ok =
            shown.IsCompletedSuccessfully() && (shown.Result() == Game::Ports::AD_STATUS::SUCCESS ||
                                                shown.Result() == Game::Ports::AD_STATUS::SUCCESS_REWARD);
        done->TrySetResult(ok);
    });
    return done->GetTask();
}

void ShopItem::OpenSocial() {
    const std::string address = ShopSocialSettings::Instance()->AddressFor(socialNetwork);
    if (!Platform::Browser::OpenURL(address))
        Shell::ShellLog::LogWarning(Shell::LogSource::Shop, "Could not open " + address);
}

// Uses the same two flags as GetSpriteFor, so a sprite and its tint switch together. Unlocked, or
// a status whose flag is off, falls back to the base colour.
Engine::Color ShopItem::GetSpriteColorFor(ShopItemStatus forStatus) const {
    if (forStatus == ShopItemStatus::Locked && useLockedSprite) return spriteLockedColor;
    if (forStatus == ShopItemStatus::Selected && useSelectedSprite) return SpriteSelectedColor;
    return spriteColor;
}

const std::optional<Engine::Sprite>& ShopItem::GetSpriteFor(ShopItemStatus forStatus) const {
    if (forStatus == ShopItemStatus::Locked && useLockedSprite) return lockedSprite;
    if (forStatus == ShopItemStatus::Selected && useSelectedSprite) return selectedSprite;
    return previewImage;
}

const ShopItem::TemplatePtr& ShopItem::Get3DTemplateFor(ShopItemStatus forStatus) const {
    if (forStatus == ShopItemStatus::Locked && useLockedTemplate) return lockedTemplate;
    if (forStatus == ShopItemStatus::Selected && useSelectedTemplate) return selectedTemplate;
    return template_;
}

// No flag and no fallback here, unlike Get3DTemplateFor: an unset locked or selected container
// stays null and is not replaced by the unlocked one.
const ShopItem::TemplatePtr& ShopItem::Get3DContainerTemplateFor(ShopItemStatus forStatus) const {
    switch (forStatus) {
        case ShopItemStatus::Locked:
            return locked3DItemContainer;
        case ShopItemStatus::Selected:
            return selected3DItemContainer;
        default:
            return unlocked3DItemContainer;
    }
}

// The 2D image is needed for a sprite or for an animator that would drive it. Cells and the
// selected-item view have separate animators, so the answer can differ between them for the same
// status.
bool ShopItem::ShouldEnable2DImageFor(ShopItemStatus forStatus, bool isCellView) const {
    if (GetSpriteFor(forStatus)) return true;
    return !(isCellView ? cellAnimatorController : selectedAnimatorController).empty();
}

// Builds the key under which the render manager knows the record. An item "hat" has "hat_Locked",
// "hat_Selected" and "hat_Unlocked", so ids must be unique across items or their records would be
// mixed up.
std::string ShopItem::GetSpecific3DRendererIdFor(ShopItemStatus forStatus) const {
    switch (forStatus) {
        case ShopItemStatus::Locked:
            return id + "_Locked";
        case ShopItemStatus::Selected:
            return id + "_Selected";
        default:
            return id + "_Unlocked";
    }
}

// Looks for a record of another status built from the same two templates. Templates are compared
// by pointer, not by content, and the status cached earliest wins because renderersOrder keeps the
// order of caching.
std::shared_ptr<ShopSpecificRenderItem> ShopItem::GetSimilarRenderer(
    const TemplatePtr& object3DTemplate, const TemplatePtr& containerTemplate) const {
    for (ShopItemStatus cached : renderersOrder) {
        auto it = renderers.find(cached);
        if (it == renderers.end() || !it->second) continue;
        if (it->second->object3DTemplate == object3DTemplate &&
            it->second->containerTemplate == containerTemplate)
            return it->second;
    }
    return nullptr;
}

// Tries the cheapest source first: this item's cache, then the manager's record of the same id,
// then a record sharing the 3D object of another status, and last a newly built one. Returns null
// when the status has neither template nor container, or when no render manager is available.
std::shared_ptr<ShopSpecificRenderItem> ShopItem::GetRendererFor(ShopItemStatus forStatus, glm::vec2 size,
                                                                 bool forceCreate) {
    const std::string recordId = GetSpecific3DRendererIdFor(forStatus);
    const TemplatePtr& object = Get3DTemplateFor(forStatus);
    const TemplatePtr& container = Get3DContainerTemplateFor(forStatus);
    if (!object && !container) return nullptr;
    // A zero size takes the cell's raw image rectangle; without a cell it stays zero and the
    // render manager's sizing rule applies.
    if (size.x * size.x + size.y * size.y < 1e-10f)
        if (ShopItemUI* cell = shopItemUi.Get())
            if (Engine::RawImage* raw = cell->rawImageToDrawTexture.Get())
                if (auto* rect = dynamic_cast<Engine::RectTransform*>(raw->transform()))
                    size = rect->rect().size();
    // The status joins renderersOrder only on its first caching, which keeps that list free of
    // duplicates when an entry is later replaced.
    const auto cache = [&](std::shared_ptr<ShopSpecificRenderItem> record) {
        if (!renderers.count(forStatus)) renderersOrder.push_back(forStatus);
        renderers[forStatus] = record;
        return record;
    };
    // A cached record is returned even with forceCreate; only its texture is brought in line with
    // the requested size.
    if (auto it = renderers.find(forStatus); it != renderers.end() && it->second) {
        it->second->CreateRenderTextureIfNeeded(size);
        return it->second;
    }
    ShopController* shop = ShopController::Instance();
    ShopRendererController* manager = shop ? shop->renderer3D() : nullptr;
    if (!manager) return nullptr;
    if (!renderers.count(forStatus)) {
        // The cast gives null for a missing record or one of another type, and the search then
        // goes on below.
        if (auto known = std::dynamic_pointer_cast<ShopSpecificRenderItem>(manager->GetRenderer(recordId))) {
            known->CreateRenderTextureIfNeeded(size);
            return cache(known);
        }
    }
    std::shared_ptr<ShopSpecificRenderItem> record;
    std::shared_ptr<ShopSpecificRenderItem> similar = GetSimilarRenderer(object, container);
    if (!similar || forceCreate) {
        record =
            manager->GetOrCreateRendererFor(recordId, object, container, size, forceCreate, cameraSettings);
    } else {
        // Shares the object, container and texture of the similar record under this status's own
        // id. An item without a separate locked template and with one container for both states
        // thus shows the same 3D object locked and unlocked. The texture is set before
        // CreateRenderTextureIfNeeded runs, so that call starts from the shared one.
        record = std::make_shared<ShopSpecificRenderItem>(recordId, manager);
        record->status = forStatus;
        record->enabled = true;
        record->cameraSettings = cameraSettings;
        record->object3D = similar->object3D;
        record->object3DTemplate = similar->object3DTemplate;
        record->container = similar->container;
        record->containerTemplate = similar->containerTemplate;
        record->SetRenderTexture(similar->renderTexture());
        manager->AddRenderer(record);
    }
    if (!record) return nullptr;
    record->status = forStatus;
    record->CreateRenderTextureIfNeeded(size);
    return cache(record);
}

namespace {
// Shared by ToString and ToType, so both read the same set of fields.
constexpr auto FieldFlags = Extensions::BindingFlags::Instance | Extensions::BindingFlags::Public |
                            Extensions::BindingFlags::DeclaredOnly;
}

// Looks up the runtime type, so a registered subclass prints under its own name. The text after
// the last dot is kept: "Zarvex.Shop.ShopItem" becomes "ShopItem". An unregistered type prints
// just the id.
std::string ShopItem::ToString() const {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Main().Find(std::type_index(typeid(*this)));
    if (!type) return id;
    std::string name = type->Name();
    if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(dot + 1);
    std::string text = name + "\n{\n";
    for (const auto& field : Extensions::IntrospectionExtensions::GetPublicFields(*this, FieldFlags))
        text += "\t" + field.ToString() + "\n";
    return text + "}";
}

// Makes a new item of the given type and copies the public field values into it. The type must be
// ShopItem or derive from it; any other type, or one that cannot be created, throws InvalidCast.
std::shared_ptr<ShopItem> ShopItem::ToType(const Engine::TypeInfo& type) const {
    const Engine::TypeInfo* base = Engine::TypeRegistry::Main().Of<ShopItem>();
    std::shared_ptr<ShopItem> made;
    if (base && (&type == base || type.IsSubclassOf(*base))) made = type.Create<ShopItem>();
    if (!made)
        throw InvalidCast("Converting type \"ShopItem\" to type \"" + type.Name() + "\" is not supported.");
    // Leaves out DeclaredOnly so that a subclass also accepts the fields it inherits from
    // ShopItem. A field the target lacks is skipped.
    constexpr auto writeFlags = Extensions::BindingFlags::Instance | Extensions::BindingFlags::Public;
    for (const auto& field : Extensions::IntrospectionExtensions::GetPublicFields(*this, FieldFlags))
        if (Extensions::IntrospectionExtensions::GetSpecificField(type, field.name, writeFlags))
            Extensions::IntrospectionExtensions::SetFieldValue(*made, field.name, field.GetValue(),
                                                               writeFlags);
    return made;
}

// The early return makes repeated calls harmless. The base type is registered before the class
// that names it as its base.
void ShopItem::RegisterType(Engine::TypeRegistry& registry) {
    if (registry.Of<ShopItem>()) return;
    ShopItem3DAnimated::RegisterType(registry);
    ShopItem2DAnimated::RegisterType(registry);
    ShopSocialSettings::RegisterType(registry);
    registry.Class<ShopItem>("Zarvex.Shop.ShopItem").Base<ShopItem3DAnimated>();
}

// The provider has no effect on the conversion.
std::shared_ptr<ShopItem> ShopItem::ToType(const Engine::TypeInfo& type,
                                           const FormatProvider* /*provider*/) const {
    return ToType(type);
}

namespace {
// Shared by the value conversions below, as an item has no number, date or character to give.
// Being noreturn, it lets them end without a return statement.
[[noreturn]] void NotAValue(const char* operation) {
    throw ShopItem::NotImplemented(std::string("ShopItem.") + operation + " is not implemented");
}
}  // namespace

int ShopItem::GetTypeCode() const {
    NotAValue("GetTypeCode");
}
bool ShopItem::ToBoolean(const FormatProvider*) const {
    NotAValue("ToBoolean");
}
char16_t ShopItem::ToChar(const FormatProvider*) const {
    NotAValue("ToChar");
}
std::int8_t ShopItem::ToSByte(const FormatProvider*) const {
    NotAValue("ToSByte");
}
std::uint8_t ShopItem::ToByte(const FormatProvider*) const {
    NotAValue("ToByte");
}
std::int16_t ShopItem::ToInt16(const FormatProvider*) const {
    NotAValue("ToInt16");
}
std::uint16_t ShopItem::ToUInt16(const FormatProvider*) const {
    NotAValue("ToUInt16");
}
std::int32_t ShopItem::ToInt32(const FormatProvider*) const {
    NotAValue("ToInt32");
}
std::uint32_t ShopItem::ToUInt32(const FormatProvider*) const {
    NotAValue("ToUInt32");
}
std::int64_t ShopItem::ToInt64(const FormatProvider*) const {
    NotAValue("ToInt64");
}
std::uint64_t ShopItem::ToUInt64(const FormatProvider*) const {
    NotAValue("ToUInt64");
}
float ShopItem::ToSingle(const FormatProvider*) const {
    NotAValue("ToSingle");
}
double ShopItem::ToDouble(const FormatProvider*) const {
    NotAValue("ToDouble");
}
Engine::Decimal ShopItem::ToDecimal(const FormatProvider*) const {
    NotAValue("ToDecimal");
}
Dates::DateTime ShopItem::ToDateTime(const FormatProvider*) const {
    NotAValue("ToDateTime");
}
// Unlike the ToString without arguments, this overload throws.
std::string ShopItem::ToString(const FormatProvider*) const {
    NotAValue("ToString");
}

}  // namespace Zarvex::Shop
