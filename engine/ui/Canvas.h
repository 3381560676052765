#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class TypeRegistry;
class RectTransform;

// The root of an interface tree. A root canvas in overlay mode covers the screen: its
// rectangle is the screen divided by the scale factor and its world units are screen pixels
// (origin bottom-left), so corners, ray casts and drawing all speak pixels.
class Canvas : public Component {
public:
    static void RegisterType(TypeRegistry& registry);

    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher draws later and receives the pointer first.
    int sortingOrder = 0;

    float scaleFactor() const { return _scaleFactor; }
    // Used when no CanvasScaler is present.
    void SetScaleFactor(float factor);
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // Fits a root overlay canvas to the screen again (each frame does it too).
    void UpdateCanvasRect();
    // Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& AllCanvases();
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float _scaleFactor = 1.0f;
};

}  // namespace Engine
