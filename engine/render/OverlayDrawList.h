#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/Texture.h"

namespace Engine {

class Font;

enum class TextAlignment { Left, Center, Right };
enum class TextVerticalAlignment { Top, Middle, Bottom };

// A 2D frame drawn over the 3D one, in target pixels with the origin at the bottom-left,
// y up. Items draw in order, alpha-blended, later ones on top.
struct OverlayDrawList {
    // x, y of the bottom-left corner, then width, height.
    using PixelRect = glm::vec4;

    struct Quad {
        PixelRect Rect{0.0f};
        glm::vec4 Color{1.0f};
        std::shared_ptr<Engine::Texture> Texture;  // null: a plain colour
        glm::vec4 UvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u, v, width, height; v up
        std::optional<PixelRect> Clip;             // pixels outside are not drawn
    };
    struct Text {
        std::string Utf8;
        PixelRect Rect{0.0f};
        float Size = 24.0f;  // pixel height of the font's em
        glm::vec4 Color{0.0f, 0.0f, 0.0f, 1.0f};
        TextAlignment Alignment = TextAlignment::Left;
        TextVerticalAlignment VerticalAlignment = TextVerticalAlignment::Top;
        float LineSpacing = 1.0f;
        bool Wrap = true;                    // break at spaces to fit the width
        std::shared_ptr<Engine::Font> Font;  // null: the device's default font
        std::optional<PixelRect> Clip;
    };
    using Item = std::variant<Quad, Text>;

    std::vector<Item> Items;

    Quad& AddQuad(const PixelRect& rect, const glm::vec4& color,
                  std::shared_ptr<Engine::Texture> texture = nullptr) {
        Quad quad;
        quad.Rect = rect;
        quad.Color = color;
        quad.Texture = std::move(texture);
        Items.emplace_back(std::move(quad));
        return std::get<Quad>(Items.back());
    }
    Text& AddText(std::string utf8, const PixelRect& rect, float size, const glm::vec4& color,
                  TextAlignment alignment = TextAlignment::Left) {
        Text text;
        text.Utf8 = std::move(utf8);
        text.Rect = rect;
        text.Size = size;
        text.Color = color;
        text.Alignment = alignment;
        Items.emplace_back(std::move(text));
        return std::get<Text>(Items.back());
    }
};

}  // namespace Engine
