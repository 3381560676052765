/*
 * Walks the object trees of root canvases and turns their images, raw images and text into tinted,
 * clipped quads in an OverlayDrawList. BuildOverlay handles screen-space canvases and
 * BuildWorldOverlay those one camera sees; both start a Walker per canvas, and its Visit hands
 * alpha and clip down by value, so siblings do not affect each other. Draw fills and sends one
 * list per on-screen camera, then the screen-space list last. Rectangles are x, y, width, height
 * in pixels, with y growing upward.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlasTexture.h"
#include "engine/render/OverlayDrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

using PixelRect = OverlayDrawList::PixelRect;

PixelRect ToPixels(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// No clip means unbounded, so the result is then b itself. Rectangles that do not meet give size
// zero, never negative: spans 0 to 10 and 20 to 25 give x0 = 20, x1 = 10 and width 0, which Empty
// recognises.
std::optional<PixelRect> Intersect(const std::optional<PixelRect>& a, const PixelRect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->z, b.x + b.z), y1 = std::min(a->y + a->w, b.y + b.w);
    return PixelRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A missing clip is not empty: it hides nothing, while a clip of zero size hides everything.
bool Empty(const std::optional<PixelRect>& clip) {
    return clip && (clip->z <= 0.0f || clip->w <= 0.0f);
}

// Carries what stays the same for one canvas. It borrows the list and the matrix, so it must not
// outlive either.
struct Walker {
    OverlayDrawList& out;
    float scaleFactor = 1.0f;
    // World-space canvases: world to target pixels (perspective divide after it); null: screen space.
    const glm::mat4* worldToPixels = nullptr;

    // Group alpha scales only the alpha channel, so fading leaves the colour itself alone.
    glm::vec4 Tint(const Graphic& graphic, float groupAlpha) const {
        glm::vec4 c = graphic.color * graphic.stateTint;
        c.a *= groupAlpha;
        return c;
    }

    void AddQuad(const PixelRect& rect, const glm::vec4& color, const std::shared_ptr<Texture>& texture,
                 const glm::vec4& uv, const std::optional<PixelRect>& clip) {
        // The shared filter for quads that cannot show; callers rely on it and pass zero-sized
        // boxes without checking.
        if (rect.z <= 0.0f || rect.w <= 0.0f || color.a <= 0.0f) return;
        auto& quad = out.AddQuad(rect, color, texture);
        quad.UvRect = uv;
        quad.Clip = clip;
    }

    void DrawImage(const Image& image, const PixelRect& rect, const glm::vec4& color,
                   const std::optional<PixelRect>& clip) {
        // Without a sprite the image is a plain coloured quad: null texture, full uv range.
        const Sprite* sprite = image.sprite ? &*image.sprite : nullptr;
        const std::shared_ptr<Texture> texture = sprite ? sprite->texture : nullptr;
        glm::vec4 uv = sprite ? sprite->uvRect : glm::vec4(0, 0, 1, 1);
        PixelRect r = rect;

        if (image.preserveAspect && sprite && sprite->size.x > 0 && sprite->size.y > 0) {
            const float aspect = sprite->size.x / sprite->size.y;
            // Shrinks the longer side and centres the result. A square sprite in a 200 by 100 box
            // has 2 > 1, so the width becomes 100 and x moves right by 50.
            if (r.z / r.w > aspect) {
                const float w = r.w * aspect;
                r.x += (r.z - w) * 0.5f;
                r.z = w;
            } else {
                const float h = r.z / aspect;
                r.y += (r.w - h) * 0.5f;
                r.w = h;
            }
        }

        if (image.type == Image::Type::Filled) {
            const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
            // Radial fills have no quad form; they shrink from the top like a vertical fill.
            const int axis = image.fillMethod == Image::FillMethod::Horizontal ? 0 : 1;
            // True when the fill grows from the right or top edge, so the start of the box has to
            // move as well as its size.
            const bool fromFar =
                image.fillMethod == Image::FillMethod::Radial360 ? false : image.fillOrigin == 1;
            const float full = axis == 0 ? r.z : r.w;
            const float fullUv = axis == 0 ? uv.z : uv.w;
            // Box and uv are cut by the same share, so the picture is cropped and not squeezed. A
            // horizontal fill of 0.25 from the far side of a 200 pixel box moves x by 150 and
            // leaves a width of 50, showing the last quarter of the uv range.
            if (fromFar) {
                (axis == 0 ? r.x : r.y) += full * (1.0f - amount);
                (axis == 0 ? uv.x : uv.y) += fullUv * (1.0f - amount);
            }
            (axis == 0 ? r.z : r.w) = full * amount;
            (axis == 0 ? uv.z : uv.w) = fullUv * amount;
            // Returns before the sliced case, so a filled image ignores its sprite's border.
            AddQuad(r, color, texture, uv, clip);
            return;
        }

        // The sprite size is a divisor in DrawSliced, so it must be positive. A sliced image that
        // lacks a texture, a size or a border falls through to one stretched quad.
        if (image.type == Image::Type::Sliced && texture && sprite && sprite->size.x > 0 &&
            sprite->size.y > 0 && sprite->border != glm::vec4(0.0f)) {
            DrawSliced(*sprite, r, color, clip);
            return;
        }
        AddQuad(r, color, texture, uv, clip);
    }

    // Nine quads: the corners keep their size, the edges stretch one way, the centre both.
    void DrawSliced(const Sprite& sprite, const PixelRect& r, const glm::vec4& color,
                    const std::optional<PixelRect>& clip) {
        const glm::vec4 border = sprite.border;  // left, bottom, right, top in sprite pixels
        // lo holds the left and bottom borders, hi the right and top. Both stay in sprite pixels
        // for the uvs; the scaled copies are for the screen.
        glm::vec2 lo(border.x, border.y), hi(border.z, border.w);
        glm::vec2 pixelLo = lo * scaleFactor, pixelHi = hi * scaleFactor;
        // Borders wider than the rectangle shrink in proportion.
        for (int a = 0; a < 2; ++a) {
            const float span = a == 0 ? r.z : r.w;
            const float sum = pixelLo[a] + pixelHi[a];
            // Borders of 30 and 10 in a span of 20 sum to 40, so both are halved to 15 and 5 and
            // meet without overlapping.
            if (sum > span && sum > 0.0f) {
                pixelLo[a] *= span / sum;
                pixelHi[a] *= span / sum;
            }
        }
        // Turns sprite pixels into uv units within the sprite's part of the texture: a 64 pixel
        // sprite covering 0.5 of the width gives an 8 pixel border 0.0625. The uvs use the
        // unshrunk borders, so a squeezed corner still shows its whole artwork.
        const glm::vec2 uvPerPixel(sprite.uvRect.z / sprite.size.x, sprite.uvRect.w / sprite.size.y);
        // Four cut lines per axis bound three columns or rows. From x = 10 with width 100 and
        // borders of 8 they are 10, 18, 102 and 110.
        const float xs[4] = {r.x, r.x + pixelLo.x, r.x + r.z - pixelHi.x, r.x + r.z};
        const float ys[4] = {r.y, r.y + pixelLo.y, r.y + r.w - pixelHi.y, r.y + r.w};
        const float us[4] = {sprite.uvRect.x, sprite.uvRect.x + lo.x * uvPerPixel.x,
                             sprite.uvRect.x + sprite.uvRect.z - hi.x * uvPerPixel.x,
                             sprite.uvRect.x + sprite.uvRect.z};
        const float vs[4] = {sprite.uvRect.y, sprite.uvRect.y + lo.y * uvPerPixel.y,
                             sprite.uvRect.y + sprite.uvRect.w - hi.y * uvPerPixel.y,
                             sprite.uvRect.y + sprite.uvRect.w};
        // A side with no border gives cells of zero width or height, which AddQuad drops.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                AddQuad({xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]}, color,
                        sprite.texture, {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]},
                        clip);
    }

    // A local box of the rect transform to screen pixels (the overlay has no rotation, so a
    // world-space box becomes the screen box around its projected corners).
    PixelRect LocalToScreen(const RectTransform& rt, const glm::vec4& local) const {
        if (worldToPixels) {
            // Starting from the float extremes lets the first corner set both bounds.
            glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
            for (int i = 0; i < 4; ++i) {
                // Bit 0 of i picks the right edge and bit 1 the top, so 0 to 3 visits all four
                // corners.
                const glm::vec3 corner(local.x + (i & 1 ? local.z : 0.0f), local.y + (i & 2 ? local.w : 0.0f),
                                       0.0f);
                const glm::vec4 p = *worldToPixels * glm::vec4(rt.TransformPoint(corner), 1.0f);
                // One such corner gives up the whole box: dividing by a w near zero or below would
                // fling or mirror the point. The zero size makes AddQuad skip the quad.
                if (p.w <= 1e-4f) return {0.0f, 0.0f, 0.0f, 0.0f};  // behind the camera
                lo = glm::min(lo, glm::vec2(p) / p.w);
                hi = glm::max(hi, glm::vec2(p) / p.w);
            }
            return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        }
        // Without rotation two opposite corners are enough; min and max keep the size positive
        // even when a negative scale swaps them.
        const glm::vec3 a = rt.TransformPoint({local.x, local.y, 0.0f});
        const glm::vec3 b = rt.TransformPoint({local.x + local.z, local.y + local.w, 0.0f});
        const glm::vec2 lo = glm::min(glm::vec2(a), glm::vec2(b)), hi = glm::max(glm::vec2(a), glm::vec2(b));
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    // Glyph quads from the laid-out runs, each run in its own colour (tags included) under the
    // state tint and the groups' alpha.
    void DrawText(const Text& text, const RectTransform& rt, float alpha, std::optional<PixelRect> clip) {
        const std::vector<TextRun>& runs = text.runs();  // lays out first, so the atlas holds the glyphs
        if (runs.empty()) return;
        const std::shared_ptr<Font> font = text.font();
        if (!font) return;
        const std::shared_ptr<Texture> atlas = FontAtlasTexture::Of(font);
        Rect own;
        // The clip parameter is a copy, so narrowing it to the text's own rectangle does not reach
        // the object's children.
        if (!worldToPixels && text.ClipRect(own)) clip = Intersect(clip, ToPixels(own));
        if (Empty(clip)) return;
        for (const TextRun& run : runs) {
            // The run's colour stands in for graphic.color, which is why Visit passes the plain
            // alpha here and not the tinted colour.
            glm::vec4 color = run.color * text.stateTint;
            color.a *= alpha;
            if (color.a <= 0.0f) continue;
            for (const TextGlyph& glyph : run.glyphs)
                AddQuad(LocalToScreen(rt, glyph.rect), color, atlas, glyph.uv, clip);
            if (run.underline && run.rect.width > 0.0f) {
                // A plain bar just under the baseline, as thick as the size calls for but never under a
                // pixel.
                const float thickness = std::max(1.0f, run.fontSize * 0.06f);
                // At font size 20 the bar is 1.2 thick and its lower edge lies 2.4 below the
                // baseline, so its top stays 1.2 below it.
                const glm::vec4 bar{run.rect.x, run.baseline.y - run.fontSize * 0.12f, run.rect.width,
                                    thickness};
                // The null texture makes the bar a solid colour.
                AddQuad(LocalToScreen(rt, bar), color, nullptr, {0, 0, 1, 1}, clip);
            }
        }
    }

    // Draws the object's own graphics first and then its children, so children cover their parent.
    // Alpha and clip arrive as the combined values of everything above.
    void Visit(const GameObject& go, float alpha, std::optional<PixelRect> clip) {
        // Checking only the object's own flag is enough: the walk starts at an active canvas and
        // does not go below an inactive object.
        if (!go.activeSelf()) return;
        // Groups on this object: their product, alone when one of them ignores the groups above.
        float own = 1.0f;
        bool ignoreParents = false;
        bool hasGroup = false;
        for (auto* group : go.GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            hasGroup = true;
            own *= group->alpha;
            ignoreParents = ignoreParents || group->ignoreParentGroups;
        }
        // Groups of 0.5 and 0.8 on one object under an alpha of 0.5 give 0.4 * 0.5 = 0.2, or 0.4
        // when either ignores its parents.
        if (hasGroup) alpha = ignoreParents ? own : alpha * own;
        // Masks apply in screen space only; a world-space walk starts without a clip and keeps
        // none.
        if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->enabled() && !worldToPixels)
            clip = Intersect(clip, ToPixels(mask->ClipRect()));
        if (Empty(clip)) return;  // nothing below can show

        auto* rt = dynamic_cast<RectTransform*>(go.transform());
        // Zero alpha skips only this object's graphics. The children are still visited, because a
        // group below that ignores its parents can be visible again. An object without a
        // RectTransform likewise draws nothing but passes the walk on.
        if (rt && alpha > 0.0f) {
            for (auto* graphic : go.GetComponents<Graphic>()) {
                if (!graphic->enabled()) continue;
                const Rect local = rt->rect();
                const PixelRect rect = worldToPixels
                                           ? LocalToScreen(*rt, {local.x, local.y, local.width, local.height})
                                           : ToPixels(rt->WorldRect());
                const glm::vec4 color = Tint(*graphic, alpha);
                if (auto* image = dynamic_cast<const Image*>(graphic)) {
                    DrawImage(*image, rect, color, clip);
                } else if (auto* raw = dynamic_cast<const RawImage*>(graphic)) {
                    AddQuad(rect, color, raw->texture, raw->uvRect, clip);
                } else if (auto* text = dynamic_cast<const Text*>(graphic)) {
                    DrawText(*text, *rt, alpha, clip);
                }
            }
        }
        for (Transform* child : go.transform()->children())
            if (child->gameObject()) Visit(*child->gameObject(), alpha, clip);
    }
};

}  // namespace

void UiRenderer::BuildOverlay(OverlayDrawList& out) {
    out.Items.clear();
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Canvas::AllCanvases())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas() &&
            canvas->renderMode != Canvas::RenderMode::WorldSpace)
            roots.push_back(canvas);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : roots) {
        // Visit applies the groups and masks on the canvas object itself, so the starting values
        // come from its parent; starting at the canvas would count its group alpha twice.
        const GameObject* go = canvas->gameObject();
        // Groups and masks above the canvas still count.
        float alpha = go->ParentObject() ? CanvasGroup::GroupAlpha(go->ParentObject()) : 1.0f;
        std::optional<PixelRect> clip;
        Rect parentClip;
        if (go->ParentObject() && RectMask2D::ClipRectFor(go->ParentObject(), parentClip))
            clip = ToPixels(parentClip);
        Walker walker{out, canvas->scaleFactor()};
        walker.Visit(*go, alpha, clip);
    }
}

void UiRenderer::BuildWorldOverlay(const CameraView& camera, int targetWidth, int targetHeight,
                                   OverlayDrawList& out) {
    out.Items.clear();
    const glm::vec4 r = glm::clamp(camera.Rect, glm::vec4(0.0f), glm::vec4(1.0f));
    // The camera's rectangle is a fraction of the target: (0.5, 0, 0.5, 1) on 800 by 600 gives
    // origin (400, 0) and size 400 by 600.
    const glm::vec2 origin(r.x * targetWidth, r.y * targetHeight),
        size(r.z * targetWidth, r.w * targetHeight);
    // Also keeps a zero height out of the aspect ratio below.
    if (size.x < 1.0f || size.y < 1.0f) return;
    // Clip space to the camera's pixels of the target.
    glm::mat4 toPixels(1.0f);
    // Maps clip -1..1 onto the camera's area. For an origin of 400 and a width of 400 the scale is
    // 200 and the shift 600, so -1 lands on 400 and 1 on 800. The shift sits in column 3, where it
    // is multiplied by w and so survives the later divide.
    toPixels[0][0] = size.x * 0.5f;
    toPixels[1][1] = size.y * 0.5f;
    toPixels[3][0] = origin.x + size.x * 0.5f;
    toPixels[3][1] = origin.y + size.y * 0.5f;
    // Applied right to left: world to view, to clip space, to pixels. LocalToScreen does the
    // divide by w.
    const glm::mat4 worldToPixels = toPixels * camera.ProjectionMatrix(size.x / size.y) * camera.ViewMatrix();
    const glm::vec3 forward = camera.Rotation * glm::vec3(0, 0, 1);
    std::vector<std::pair<float, Canvas*>> canvases;
    for (Canvas* canvas : Canvas::AllCanvases()) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas() ||
            canvas->renderMode != Canvas::RenderMode::WorldSpace ||
            !camera.Sees(canvas->gameObject()->layer()))
            continue;
        // Distance along the view direction, not straight-line: a canvas 10 ahead and 3 to the
        // side has depth 10. Its position stands for the whole canvas, so canvases sort and drop
        // out as units.
        const float depth = glm::dot(canvas->transform()->position() - camera.Position, forward);
        if (depth > camera.NearClip && depth < camera.FarClip) canvases.emplace_back(depth, canvas);
    }
    // Farthest first, so nearer plates cover farther ones.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, canvas] : canvases) {
        const GameObject* go = canvas->gameObject();
        // Scale 1 gives sliced borders one target pixel per sprite pixel at any distance.
        Walker walker{out, 1.0f, &worldToPixels};
        walker.Visit(*go, go->ParentObject() ? CanvasGroup::GroupAlpha(go->ParentObject()) : 1.0f,
                     std::nullopt);
    }
}

void UiRenderer::Draw(RenderDevice& device) {
    // Reused for every build. Each builder clears it first, so a camera with nothing to show
    // leaves it empty and causes no draw call.
    OverlayDrawList list;
    for (Camera* camera : Camera::allCameras()) {
        const CameraView view = camera->View();
        if (view.TargetTexture) continue;
        BuildWorldOverlay(view, device.ScreenWidth(), device.ScreenHeight(), list);
        if (!list.Items.empty()) device.DrawOverlay(list);
    }
    BuildOverlay(list);
    if (!list.Items.empty()) device.DrawOverlay(list);
}

}  // namespace Engine
