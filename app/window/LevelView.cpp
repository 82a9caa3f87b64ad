// Each draw item becomes triangles in window pixels: a sprite one quad (or one per repeat when it
// tiles, skipping repeats the camera cannot see), a cone a fan from its origin. Consecutive items of
// one texture and blend mode share a batch, so a frame is a few dozen geometry calls. The view cones
// are written (not blended) into a window-sized target texture, calm ones first and then those that
// have seen the player, so an overlap holds one cone's tint and an alerted cone wins over a calm one;
// their edges go on top, and the texture is laid over the world once, where the cone layer lies. The
// darkness outside the player's sight is another such texture filled dark with the sight polygon cut
// out of it.
#include "app/window/LevelView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/ui/RectLayout.h"

namespace app::window {

namespace {

using engine::Vector2;

SDL_Color ColourOf(const engine::Color& c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Tiles a sprite side may repeat into; a larger count is a content slip, drawn stretched instead.
constexpr int kMaxTiles = 400;
// A cone's edge: canvas pixels wide, and how much more opaque than its fill.
constexpr float kConeEdgeWidth = 2;
constexpr float kConeEdgeOpacity = 2;

}  // namespace

LevelView::Layer::~Layer() {
    if (texture) SDL_DestroyTexture(texture);
}

bool LevelView::Layer::Begin(SDL_Renderer* renderer, SDL_Color clear, SDL_Rect& area) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const SDL_Rect whole{0, 0, w, h};
    if (!SDL_IntersectRect(&area, &whole, &area)) return false;
    if (!texture || width != w || height != h || owner != renderer) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        width = w;
        height = h;
        owner = renderer;
        if (!texture) return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    if (SDL_SetRenderTarget(renderer, texture) != 0) return false;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(renderer, &area);
    return true;
}

void LevelView::Layer::End(SDL_Renderer* renderer, const SDL_Rect& area, const SDL_Rect& clip) const {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_RenderCopy(renderer, texture, &area, &area);
}

SDL_FPoint LevelView::ToWindow(Vector2 ground) const {
    const Vector2 c = camera_.ToViewport(ground);
    return {view_.offsetX() + (c.x - margin_.x) * view_.scale(),
            view_.offsetY() + (engine::RectLayout::kCanvasHeight + margin_.y - c.y) * view_.scale()};
}

void LevelView::Push(SDL_Texture* texture, SDL_BlendMode blend) {
    // A batch never runs across the place of the cones.
    if (!batches_.empty() && batches_.size() != coneBatch_ && batches_.back().texture == texture &&
        batches_.back().blend == blend)
        return;
    batches_.push_back({texture, blend, static_cast<int>(vertices_.size()), 0});
}

void LevelView::Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, SDL_Color colour, float u0, float v0,
                     float u1, float v1) {
    // a, b, c, d run counter-clockwise from the lower left; v grows downwards in the texture.
    const SDL_Vertex va{ToWindow(a), colour, {u0, v1}}, vb{ToWindow(b), colour, {u1, v1}},
        vc{ToWindow(c), colour, {u1, v0}}, vd{ToWindow(d), colour, {u0, v0}};
    for (const SDL_Vertex& v : {va, vb, vc, va, vc, vd}) vertices_.push_back(v);
    batches_.back().count += 6;
}

void LevelView::AddSprite(const engine::DrawItem& item, SDL_Texture* texture) {
    Push(texture, item.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const SDL_Color colour = ColourOf(item.tint);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (item.sprite && item.sprite->texture()) {
        const engine::Texture& tex = *item.sprite->texture();
        const engine::Rect r = item.sprite->rect();
        const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
        u0 = r.x / tw;
        u1 = r.xMax() / tw;
        v0 = (th - r.yMax()) / th;
        v1 = (th - r.y) / th;
    }
    // The ground point at local metres (x across, y along the facing) from the sprite's lower left.
    const Vector2 origin{item.centre.x - item.right.x * item.pivot.x * item.size.x -
                             item.forward.x * item.pivot.y * item.size.y,
                         item.centre.y - item.right.y * item.pivot.x * item.size.x -
                             item.forward.y * item.pivot.y * item.size.y};
    auto at = [&](float x, float y) {
        return Vector2{origin.x + item.right.x * x + item.forward.x * y,
                       origin.y + item.right.y * x + item.forward.y * y};
    };
    const bool tiled =
        item.tile > 0 && item.size.x / item.tile <= kMaxTiles && item.size.y / item.tile <= kMaxTiles;
    if (!tiled) {
        Quad(at(0, 0), at(item.size.x, 0), at(item.size.x, item.size.y), at(0, item.size.y), colour, u0, v0,
             u1, v1);
        return;
    }
    const float t = item.tile;
    for (float y = 0; y < item.size.y; y += t) {
        const float y1 = std::min(y + t, item.size.y);
        for (float x = 0; x < item.size.x; x += t) {
            const float x1 = std::min(x + t, item.size.x);
            const Vector2 mid = at((x + x1) / 2, (y + y1) / 2);
            if (mid.x + t < viewMin_.x || mid.x - t > viewMax_.x || mid.y + t < viewMin_.y ||
                mid.y - t > viewMax_.y)
                continue;
            // A cut repeat shows the matching part of the picture, not a squeezed whole one.
            const float fu = (x1 - x) / t, fv = (y1 - y) / t;
            Quad(at(x, y), at(x1, y), at(x1, y1), at(x, y1), colour, u0, v1 - fv * (v1 - v0),
                 u0 + fu * (u1 - u0), v1);
        }
    }
}

void LevelView::AddPolygon(const engine::DrawList& world, const engine::DrawItem& item,
                           std::vector<SDL_Vertex>& out, SDL_Color colour) {
    const auto points = world.Points(item);
    if (points.size() < 2) return;
    const SDL_Vertex centre{ToWindow(item.centre), colour, {0, 0}};
    const std::size_t edges = item.closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        out.push_back(centre);
        out.push_back({ToWindow(points[i]), colour, {0, 0}});
        out.push_back({ToWindow(points[(i + 1) % points.size()]), colour, {0, 0}});
    }
}

void LevelView::AddOutline(const engine::DrawList& world, const engine::DrawItem& item, SDL_Color colour) {
    const auto points = world.Points(item);
    if (points.size() < 2) return;
    const float half = kConeEdgeWidth * view_.scale() / 2;
    auto segment = [&](SDL_FPoint a, SDL_FPoint b) {
        const float dx = b.x - a.x, dy = b.y - a.y, length = std::sqrt(dx * dx + dy * dy);
        if (!(length > 1e-3f)) return;
        const SDL_FPoint n{-dy / length * half, dx / length * half};
        const SDL_Vertex a0{{a.x + n.x, a.y + n.y}, colour, {0, 0}},
            b0{{b.x + n.x, b.y + n.y}, colour, {0, 0}}, b1{{b.x - n.x, b.y - n.y}, colour, {0, 0}},
            a1{{a.x - n.x, a.y - n.y}, colour, {0, 0}};
        for (const SDL_Vertex& v : {a0, b0, b1, a0, b1, a1}) coneEdges_.push_back(v);
    };
    // An open cone's edge runs out from its origin along one side, round its far end and back.
    const SDL_FPoint origin = ToWindow(item.centre);
    SDL_FPoint last = item.closed ? ToWindow(points.back()) : origin;
    for (const Vector2& p : points) {
        const SDL_FPoint at = ToWindow(p);
        segment(last, at);
        last = at;
    }
    if (!item.closed) segment(last, origin);
}

void LevelView::AddCone(const engine::DrawList& world, const engine::DrawItem& item) {
    if (coneBatch_ > batches_.size()) coneBatch_ = batches_.size();
    AddPolygon(world, item, item.alerted ? alertFills_ : coneFills_, ColourOf(item.tint));
    engine::Color edge = item.tint;
    edge.a = std::min(1.0f, edge.a * kConeEdgeOpacity);
    AddOutline(world, item, ColourOf(edge));
}

void LevelView::Build(const engine::DrawList& world, const CanvasView& view, const TextureSource& textures) {
    view_ = view;
    camera_ = world.camera();
    margin_ = {(camera_.viewport.x - engine::RectLayout::kCanvasWidth) / 2,
               (camera_.viewport.y - engine::RectLayout::kCanvasHeight) / 2};
    viewMin_ = camera_.min();
    viewMax_ = camera_.max();
    vertices_.clear();
    batches_.clear();
    sight_.clear();
    coneFills_.clear();
    alertFills_.clear();
    coneEdges_.clear();
    coneBatch_ = SIZE_MAX;
    for (const engine::DrawItem& item : world.items()) {
        if (item.kind == engine::DrawItem::Kind::Polygon) {
            if (item.reveals)
                AddPolygon(world, item, sight_, SDL_Color{0, 0, 0, 0});
            else
                AddCone(world, item);
            continue;
        }
        SDL_Texture* texture = nullptr;
        if (item.sprite && item.sprite->texture() && textures) texture = textures(*item.sprite->texture());
        AddSprite(item, texture);
    }
    coneFills_.insert(coneFills_.end(), alertFills_.begin(), alertFills_.end());
}

void LevelView::DrawCones(SDL_Renderer* renderer, const SDL_Rect& clip) {
    if (coneFills_.empty() && coneEdges_.empty()) return;
    // Only the window pixels the cones cover are cleared and laid over the world: a software
    // renderer pays for every pixel of a window-sized layer.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const auto* triangles : {&coneFills_, &coneEdges_})
        for (const SDL_Vertex& v : *triangles) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
    SDL_Rect area{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                  static_cast<int>(std::ceil(x1 - x0)) + 3, static_cast<int>(std::ceil(y1 - y0)) + 3};
    if (!SDL_IntersectRect(&area, &clip, &area)) return;
    const bool layered = cones_.Begin(renderer, SDL_Color{0, 0, 0, 0}, area);
    if (!layered) {
        // No render targets: the cones are blended straight onto the world, overlaps and all.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer, nullptr, coneFills_.data(), static_cast<int>(coneFills_.size()), nullptr, 0);
    SDL_RenderGeometry(renderer, nullptr, coneEdges_.data(), static_cast<int>(coneEdges_.size()), nullptr, 0);
    if (layered) cones_.End(renderer, area, clip);
}

void LevelView::DrawDarkness(SDL_Renderer* renderer, const SDL_Rect& clip) {
    SDL_Rect area = clip;
    if (!darkness_.Begin(renderer, SDL_Color{6, 8, 14, kOutOfSightAlpha}, area)) {
        SDL_SetRenderTarget(renderer, nullptr);  // no render targets: the world stays fully lit
        return;
    }
    // Written, not blended: the sight's clear pixels punch a hole through the dark.
    SDL_RenderGeometry(renderer, nullptr, sight_.data(), static_cast<int>(sight_.size()), nullptr, 0);
    darkness_.End(renderer, area, clip);
}

bool LevelView::Draw(SDL_Renderer* renderer, const engine::DrawList& world, const CanvasView& view,
                     const TextureSource& textures) {
    if (!world.hasCamera()) return false;
    Build(world, view, textures);
    const float x = view.offsetX() - margin_.x * view.scale(), y = view.offsetY() - margin_.y * view.scale();
    const SDL_Rect clip{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
                        static_cast<int>(std::ceil(camera_.viewport.x * view.scale())),
                        static_cast<int>(std::ceil(camera_.viewport.y * view.scale()))};
    SDL_RenderSetClipRect(renderer, &clip);
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        if (i == coneBatch_) DrawCones(renderer, clip);
        const Batch& batch = batches_[i];
        if (batch.count == 0) continue;
        // Plain triangles blend by the renderer's mode, textured ones by their texture's.
        if (batch.texture)
            SDL_SetTextureBlendMode(batch.texture, batch.blend);
        else
            SDL_SetRenderDrawBlendMode(renderer, batch.blend);
        SDL_RenderGeometry(renderer, batch.texture, vertices_.data() + batch.first, batch.count, nullptr, 0);
        if (batch.texture) SDL_SetTextureBlendMode(batch.texture, SDL_BLENDMODE_BLEND);
    }
    if (coneBatch_ == batches_.size()) DrawCones(renderer, clip);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (!sight_.empty()) DrawDarkness(renderer, clip);
    SDL_RenderSetClipRect(renderer, nullptr);
    return true;
}

}  // namespace app::window
