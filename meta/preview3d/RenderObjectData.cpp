/*
 * Tracks one previewed object, its pooled render texture and the rectangles that show it. Textures
 * are counted in one shared map, so several records can hold the same texture. AddRenderDisplay
 * enables the record and lists a rectangle; RemoveRenderDisplay unlists it, and a frame later
 * RemoveRenderDisplayAction retires the record if no display is left. A change of the texture
 * field must be matched by Hold and LetGo, or the counts drift.
 */
#include "meta/preview3d/RenderObjectData.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/sequences/Sequence.h"
#include "foundation/utils/ShellRectTransformExtensions.h"
#include "meta/preview3d/Renderer3DController.h"

namespace Zarvex::Preview3D {

namespace {

// Borrowed textures and how many records hold each; main thread only.
std::unordered_map<const Engine::RenderTexture*, int>& Holders() {
    static std::unordered_map<const Engine::RenderTexture*, int> holders;
    return holders;
}

void Hold(const std::shared_ptr<Engine::RenderTexture>& texture) {
    if (texture) ++Holders()[texture.get()];
}

// Back to the pool when the last holder lets go; a texture nobody holds is left alone.
void LetGo(const std::shared_ptr<Engine::RenderTexture>& texture) {
    if (!texture) return;
    auto& holders = Holders();
    auto it = holders.find(texture.get());
    if (it == holders.end()) return;
    // With two holders the first call takes the count from 2 to 1 and stops here; the second takes
    // it to 0 and goes on to release.
    if (--it->second > 0) return;
    // The key is a plain address, so a stale entry would be mistaken for a holder if the pool lent
    // the same texture again.
    holders.erase(it);
    Engine::RenderTexture::ReleaseTemporary(texture);
}

// Not finite, negative or too large: brought into [1, limit].
float ClampSide(float side) {
    constexpr float limit = static_cast<float>(Engine::RenderTexture::MaxSize);
    // A NaN would pass through clamp unchanged, and converting it to int later would be undefined.
    if (std::isnan(side)) return 1.0f;
    return std::clamp(side, 1.0f, limit);
}

}  // namespace

RenderObjectData::RenderObjectData(std::string id_, Renderer3DController* controller)
    : id(std::move(id_)), rendererController(controller) {}

RenderObjectData::~RenderObjectData() {
    LetGo(_renderTexture);
}

Engine::GameObject* RenderObjectData::rootObject() const {
    return object3D.Get();
}

void RenderObjectData::SetRenderTexture(const std::shared_ptr<Engine::RenderTexture>& texture) {
    if (texture == _renderTexture) return;
    // The new texture is counted before the old one is let go, so the field never points at an
    // uncounted texture.
    Hold(texture);
    auto old = std::move(_renderTexture);
    _renderTexture = texture;
    LetGo(old);
}

glm::vec3 RenderObjectData::GetPosition() const {
    const Engine::GameObject* root = rootObject();
    return root ? root->transform()->position() : glm::vec3(0.0f);
}

int RenderObjectData::DisplayCount() const {
    // Entries whose rectangle is gone stay in the list, so its size can exceed this count.
    return static_cast<int>(std::count_if(rectTransforms.begin(), rectTransforms.end(),
                                          [](const auto& rect) { return rect.Get() != nullptr; }));
}

bool RenderObjectData::IsReadyToRender(bool checkIfVisibleOnScreen) const {
    if (!enabled || !_renderTexture) return false;
    const Engine::GameObject* root = rootObject();
    if (!root || !root->activeInHierarchy()) return false;
    if (!checkIfVisibleOnScreen) return true;
    // An empty list gives false, so with the visibility check on, a record shown nowhere is not
    // rendered.
    return std::any_of(rectTransforms.begin(), rectTransforms.end(), [](const auto& rect) {
        return Utils::ShellRectTransformExtensions::IsVisible(rect.Get());
    });
}

void RenderObjectData::Enable(bool enable) {
    enabled = enable;
    if (Engine::GameObject* root = rootObject()) root->SetActive(enable);
    if (!enable) {
        ReleaseRenderTexture();
        rectTransforms.clear();
    }
    // The owner's camera follows the enabled flags, so it is told after the flag has changed.
    if (Renderer3DController* owner = rendererController.Get()) owner->OnRendererStatusChange();
}

void RenderObjectData::AddRenderDisplay(Engine::RectTransform* rect) {
    if (!rect) return;
    // Runs even for a rectangle already listed, so a disabled record wakes up. It makes no
    // texture; that has to be created or set separately.
    Enable(true);
    const bool listed = std::any_of(rectTransforms.begin(), rectTransforms.end(),
                                    [rect](const auto& listedRect) { return listedRect.Get() == rect; });
    if (!listed) rectTransforms.emplace_back(rect);
}

void RenderObjectData::RemoveRenderDisplay(Engine::RectTransform* rect) {
    if (!rect) return;
    auto it = std::find_if(rectTransforms.begin(), rectTransforms.end(),
                           [rect](const auto& listed) { return listed.Get() == rect; });
    if (it == rectTransforms.end()) return;
    rectTransforms.erase(it);
    // The delayed action holds a weak reference, so the wait does not keep the record alive.
    std::weak_ptr<RenderObjectData> self = weak_from_this();
    Sequences::Sequence::Create()
        ->AddFrameDelay(1)
        .AddAction([self] {
            if (auto record = self.lock()) record->RemoveRenderDisplayAction();
        })
        .Run(0);
}

void RenderObjectData::RemoveRenderDisplayAction() {
    Renderer3DController* owner = rendererController.Get();
    int displays = DisplayCount();
    const Engine::GameObject* root = rootObject();
    if (owner && root) {
        // Records on the same root object count too: with 0 displays here and 2 on another record
        // the result is 2, and the shared object stays.
        for (const auto& [key, other] : owner->activeRenderers())
            if (other && other->rootObject() == root) displays = std::max(displays, other->DisplayCount());
    }
    if (displays != 0) return;
    if (owner && owner->DestroyNonrenderedObjects) {
        if (Engine::GameObject* go = rootObject()) Engine::Object::Destroy(go);
        ReleaseRenderTexture();
        rectTransforms.clear();
        // Another record may have taken over this id and must keep its entry. Removal can drop the
        // registry's reference to this record, so the caller must hold one, as the delayed action
        // does.
        if (owner->GetRenderer(id).get() == this) owner->RemoveRenderer(id);
        owner->OnRendererStatusChange();
        return;
    }
    Enable(false);
}

void RenderObjectData::CreateRenderTextureIfNeeded(glm::vec2 renderTextureSize) {
    // Unless the size limit is lower, 300 by 200 gives a side of 512, and a later request for 600
    // by 100 raises it to 1024.
    const float larger = std::max(ClampSide(renderTextureSize.x), ClampSide(renderTextureSize.y));
    const int side = GetClosestPowerOf2(static_cast<int>(larger));
    if (_renderTexture && static_cast<long long>(_renderTexture->Width()) * _renderTexture->Height() >=
                              static_cast<long long>(side) * side)
        return;
    auto texture = Engine::RenderTexture::GetTemporary(side, side);
    texture->name = id;
    Hold(texture);
    auto old = std::move(_renderTexture);
    _renderTexture = texture;
    if (!old) return;
    // Only images still showing the old texture are switched; one that was given another picture
    // meanwhile keeps it.
    for (const auto& rect : rectTransforms) {
        Engine::RawImage* raw = RawImageOf(rect.Get());
        if (raw && raw->texture == old->ColorTexture()) raw->texture = texture->ColorTexture();
    }
    ReleaseRenderTexture(old);
}

void RenderObjectData::ReleaseRenderTexture() {
    auto old = std::move(_renderTexture);
    _renderTexture.reset();
    LetGo(old);
}

void RenderObjectData::ReleaseRenderTexture(const std::shared_ptr<Engine::RenderTexture>& texture) {
    LetGo(texture);
}

int RenderObjectData::GetClosestPowerOf2(int i) {
    // Rounds up: 5 gives 8, 8 stays 8, and 0 or less gives 1. Doubling stops at 2 to the power 30,
    // so the int cannot overflow.
    int power = 1;
    while (power < i && power < (1 << 30)) power <<= 1;
    return power;
}

int RenderObjectData::HolderCount(const Engine::RenderTexture* texture) {
    auto it = Holders().find(texture);
    return it == Holders().end() ? 0 : it->second;
}

Engine::RawImage* RenderObjectData::RawImageOf(const Engine::RectTransform* rect) {
    if (!rect || !rect->gameObject()) return nullptr;
    return rect->gameObject()->GetComponent<Engine::RawImage>();
}

}  // namespace Zarvex::Preview3D
