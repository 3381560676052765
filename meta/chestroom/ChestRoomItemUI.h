#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class RawImage;
class RenderTexture;
class Template;
class Text;
class TypeRegistry;
}  // namespace Engine
namespace Zarvex::Preview3D {
class CameraSettings;
}

namespace Zarvex::ChestRoom {

class ChestRoomItem;
class ChestRoomUI;

// One chest of the row, or the best reward shown apart: draws its content (a picture, a 3D render
// or the shop's drawing of a shop item) and opens on a tap. Main thread only.
class ChestRoomItemUI : public Engine::Component {
public:
    bool isBestRewardUI = false;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Image> coinsImage;
    Engine::Ref<Engine::Text> nbText;
    Engine::Ref<Engine::RawImage> texture3D;
    Engine::Ref<Engine::Image> texture3DFrame;
    Engine::Ref<Engine::RawImage> coinsTexture3D;
    Engine::Ref<Engine::Component> coins3DRatio;
    Engine::Ref<Engine::Component> item3DRatio;
    Engine::Ref<Engine::Animator> animator2D;
    Engine::Ref<Engine::Animator> animator3DFrame;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::CanvasGroup> chestHolder;
    Engine::Ref<Engine::CanvasGroup> coinsHolder;
    Engine::Ref<Engine::CanvasGroup> itemHolder;
    Engine::Ref<Engine::RawImage> _fxImage;
    std::shared_ptr<Preview3D::CameraSettings> _fxCameraSetting;
    std::shared_ptr<const Engine::Template> _fxTemplate;
    std::string _fxID;
    std::shared_ptr<Engine::RenderTexture> renderTexture;
    Engine::Ref<Engine::GameObject> obj3D;
    std::shared_ptr<ChestRoomItem> item;
    Engine::Ref<ChestRoomUI> chestRoomUI;

    virtual void OnCreate();
    // Opens the chest when it is closed and the visit has a key left.
    virtual void OnClick();
    virtual void UpdateUI();
    virtual void StopRendering();
    virtual void SetupObject3D();
    // Hooks for the chest's animations.
    virtual void ActivateOpenChestFx() {}
    void DisableOpenChestFx() {}

    void StartAnimation();
    void SetItem(std::shared_ptr<ChestRoomItem> content) { item = std::move(content); }
    void SetChestRoomUI(ChestRoomUI* screen);

    void Awake() override { OnCreate(); }

    static void RegisterType(Engine::TypeRegistry& registry);

protected:
    // Whether a tap would open this chest now.
    bool CanOpen() const;
    // Where the 3D content is drawn: the item's or the coins' raw image.
    Engine::RawImage* Target3D() const;
};

}  // namespace Zarvex::ChestRoom
