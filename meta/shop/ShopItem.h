#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Decimal.h"
#include "foundation/dates/DateTime.h"
#include "meta/shop/ShopItem3DAnimated.h"

namespace Engine {
class Template;
class TypeInfo;
class TypeRegistry;
}  // namespace Engine

namespace Zarvex::Shop {

// A shop item with its 3D object (for a skin, the model that carries SkinReferences); a locked
// one is obtained by its type: the shop's own handling, rewarded ads or a social page visit.
class ShopItem : public ShopItem3DAnimated {
public:
    static constexpr float SocialUnlockDelay = 0.5f;

    using ShopItem3DAnimated::ShopItem3DAnimated;

    // The look for a status (the forms without one use the current status).
    Engine::Color GetSpriteColorFor(ShopItemStatus forStatus) const;
    Engine::Color GetSpriteColor() const { return GetSpriteColorFor(status()); }
    const std::optional<Engine::Sprite>& GetSpriteFor(ShopItemStatus forStatus) const;
    const std::optional<Engine::Sprite>& GetSprite() const { return GetSpriteFor(status()); }
    const TemplatePtr& Get3DTemplateFor(ShopItemStatus forStatus) const;
    const TemplatePtr& Get3DTemplate() const { return Get3DTemplateFor(status()); }
    const TemplatePtr& Get3DContainerTemplateFor(ShopItemStatus forStatus) const;
    const TemplatePtr& Get3DContainerTemplate() const { return Get3DContainerTemplateFor(status()); }
    // A picture for the status, or an animation controller for the view.
    bool ShouldEnable2DImageFor(ShopItemStatus forStatus, bool isCellView) const;
    bool ShouldEnable2DImage(bool isCellView) const { return ShouldEnable2DImageFor(status(), isCellView); }
    // id + "_" + the status name.
    std::string GetSpecific3DRendererIdFor(ShopItemStatus forStatus) const;
    std::string GetSpecific3DRendererId() const { return GetSpecific3DRendererIdFor(status()); }
    // The item's render record for the status, made by the shop's render manager when needed;
    // two statuses that look alike share one 3D object and texture. Null without templates.
    std::shared_ptr<ShopSpecificRenderItem> GetRendererFor(ShopItemStatus forStatus, glm::vec2 size,
                                                           bool forceCreate);
    std::shared_ptr<ShopSpecificRenderItem> GetRenderer(glm::vec2 size, bool forceCreate) {
        return GetRendererFor(status(), size, forceCreate);
    }

    // The type's short name, then one line per public field.
    std::string ToString() const override;
    // A new item of `type` (ShopItem or a class derived from it) with this item's public fields
    // copied by name; any other type throws InvalidCast.
    std::shared_ptr<ShopItem> ToType(const Engine::TypeInfo& type) const;

    class InvalidCast : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // An item is no value: every conversion but ToType throws this.
    class NotImplemented : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };
    // Formatting hints a conversion may take; no conversion of an item reads them.
    struct FormatProvider {};

    virtual int GetTypeCode() const;
    virtual bool ToBoolean(const FormatProvider* provider) const;
    virtual char16_t ToChar(const FormatProvider* provider) const;
    virtual std::int8_t ToSByte(const FormatProvider* provider) const;
    virtual std::uint8_t ToByte(const FormatProvider* provider) const;
    virtual std::int16_t ToInt16(const FormatProvider* provider) const;
    virtual std::uint16_t ToUInt16(const FormatProvider* provider) const;
    virtual std::int32_t ToInt32(const FormatProvider* provider) const;
    virtual std::uint32_t ToUInt32(const FormatProvider* provider) const;
    virtual std::int64_t ToInt64(const FormatProvider* provider) const;
    virtual std::uint64_t ToUInt64(const FormatProvider* provider) const;
    virtual float ToSingle(const FormatProvider* provider) const;
    virtual double ToDouble(const FormatProvider* provider) const;
    virtual Engine::Decimal ToDecimal(const FormatProvider* provider) const;
    virtual Dates::DateTime ToDateTime(const FormatProvider* provider) const;
    virtual std::string ToString(const FormatProvider* provider) const;
    virtual std::shared_ptr<ShopItem> ToType(const Engine::TypeInfo& type,
                                             const FormatProvider* provider) const;

    // Both first stop the cell drawing the old look's 3D object when the new look uses another.
    bool Unlock(bool displayNotificationUI) override;
    bool Lock() override;

    // Asks the shop to make it its category's selection.
    bool Select() override;
    // Starts the type's way of obtaining it and returns at once.
    void ClickedLocked() override;

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    // Shows a rewarded ad placed "shop_" + id; onSuccess runs when the reward was earned. The
    // task holds whether the ad was shown to its end.
    Engine::Task<bool> WatchRewarded(std::function<void()> onSuccess);
    using GenericShopItem::WatchRewarded;
    // A record of this item's own cache made from both templates, or null.
    std::shared_ptr<ShopSpecificRenderItem> GetSimilarRenderer(const TemplatePtr& object3DTemplate,
                                                               const TemplatePtr& containerTemplate) const;
    // The cell's raw image stops showing the current look when `target` draws another object.
    void HandOverCellRender(ShopItemStatus target);
    // Opens the maker's page for socialNetwork in the browser, over https.
    void OpenSocial();
};

}  // namespace Zarvex::Shop
