// Draws the UI the way the layout places it: every graphic of the loaded scenes in draw order, each
// rectangle mapped from the reference canvas to the letterboxed window. Sprites are uploaded once per
// texture and drawn tinted; texts are rendered with SDL2_ttf at the canvas size times the window
// scale, so they stay sharp at any window size. Partly filled images are drawn as clipped quads or, for
// radial fills, as a fan of triangles from the centre.
#include "app/window/WindowHost.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "app/window/OverlaySdl.h"
#include "app/window/SdlAudioBackend.h"
#include "app/window/TextPicture.h"
#include "engine/core/Log.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRouter.h"

namespace app::window {

namespace {

// How far a text's outline reaches beyond its glyphs, in canvas pixels.
constexpr float kTextOutline = 1.5f;

// The tint of the pressable widget that draws with `graphic`, white when there is none.
engine::Color TintOf(const engine::Graphic& graphic) {
    for (auto* selectable : graphic.gameObject().GetComponents<engine::Selectable>()) {
        const engine::Graphic* target = selectable->targetGraphic.Get();
        if (!target || target == &graphic) return selectable->CurrentTint();
    }
    return engine::Color::White();
}

// Layout ignores rotation, so a UI object turned about z (the prize wheel) is turned while drawing:
// it and everything under it turn about its pivot. The turns up the parent chain compose into one
// rotation plus a shift on canvas points.
struct UiTurn {
    float c = 1, s = 0, tx = 0, ty = 0;
    bool identity = true;

    engine::Vector2 Apply(engine::Vector2 p) const {
        return {c * p.x - s * p.y + tx, s * p.x + c * p.y + ty};
    }
    float Degrees() const { return std::atan2(s, c) * 180.0f / static_cast<float>(M_PI); }
};

UiTurn TurnOf(const engine::GameObject& object) {
    UiTurn turn;
    for (const engine::GameObject* o = &object; o; o = o->parent()) {
        const engine::RectTransform* rect = o->rect();
        if (!rect) continue;
        // Only the twist about z turns a flat picture; a model's preview turned about y stays upright.
        const engine::Quaternion& q = o->transform().localRotation;
        const float angle = 2 * std::atan2(q.z, q.w);
        if (std::fabs(angle) < 1e-6f) continue;
        const engine::Rect box = engine::RectLayout::Compute(*o);
        const float px = box.x + rect->pivot.x * box.width, py = box.y + rect->pivot.y * box.height;
        const float c = std::cos(angle), s = std::sin(angle);
        turn = {c * turn.c - s * turn.s, s * turn.c + c * turn.s,
                c * (turn.tx - px) - s * (turn.ty - py) + px, s * (turn.tx - px) + c * (turn.ty - py) + py,
                false};
    }
    return turn;
}

}  // namespace

WindowHost::~WindowHost() {
    for (auto& [_, cached] : textures_) SDL_DestroyTexture(cached.texture);
    for (auto& [_, font] : fonts_) TTF_CloseFont(font);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ttfStarted_) TTF_Quit();
    if (sdlStarted_) SDL_Quit();
}

std::optional<std::filesystem::path> WindowHost::FindFont() {
    static const std::array<const char*, 3> kCandidates{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    };
    std::error_code ec;
    for (const char* candidate : kCandidates)
        if (std::filesystem::is_regular_file(candidate, ec)) return std::filesystem::path(candidate);
    return std::nullopt;
}

bool WindowHost::Open(const std::string& title, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // SDL falls back to drivers that draw nowhere; a player would face an invisible game.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver.empty() || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        error = "no display (video driver '" + driver + "')";
        return false;
    }
    // Controllers plugged in now or later announce themselves as device events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log::Warning("window: no game controller support ({})", SDL_GetError());
    // Audio is welcome but not required: a machine without a sound device still plays.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        engine::Log::Warning("window: no audio device ({}), playing silent", SDL_GetError());
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (TTF_Init() == 0) {
        ttfStarted_ = true;
        fontPath_ = FindFont();
        if (!fontPath_) engine::Log::Warning("window: no font found, texts are not drawn");
    } else {
        engine::Log::Warning("window: SDL2_ttf failed ({}), texts are not drawn", TTF_GetError());
    }
    return true;
}

void WindowHost::Attach(GameHost& host) {
    attached_ = host.Booted() ? &host : nullptr;
    auto* audio = attached_ ? host.runtime().TryGet<engine::AudioSystem>() : nullptr;
    // Without SDL's audio Open has already said the game plays silent.
    if (!audio || SDL_WasInit(SDL_INIT_AUDIO) == 0) return;
    std::string error;
    if (auto backend = SdlAudioBackend::Open(error))
        audio->SetBackend(std::move(backend));
    else
        engine::Log::Warning("window: no audio device ({}), playing silent", error);
}

bool WindowHost::PollInput(engine::InputFrame& input) {
    bool open = true;
    SDL_Event event;
    if (attached_) SyncTextInput(overlay_, attached_->runtime());
    const WindowMapping mapping = Mapping();
    while (SDL_PollEvent(&event)) {
        if (attached_ && OfferOverlayEvent(overlay_, attached_->runtime(), event, window_, renderer_))
            continue;
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.scancode == SDL_SCANCODE_F5)
            reloadRequested_ = true;
        controls_.Handle(event, mapping);
    }
    bool onWidget = false;
    if (attached_ && levelLoaded_ && controls_.leftPressed()) {
        const auto* router = attached_->runtime().TryGet<engine::UiRouter>();
        onWidget = router && router->WidgetAt(controls_.pointer());
    }
    // A panel over the level (the objectives, the give-up question) holds its time still: the
    // controls then answer the panel, not the player.
    const bool inPlay = attached_ && levelLoaded_ && attached_->runtime().Time().timeScale > 0;
    input = controls_.Frame(inPlay, onWidget);
    input.worldViewport = mapping.view.windowSize();
    if (attached_) overlay_.Filter(attached_->runtime(), input);
    return open;
}

SDL_Texture* WindowHost::TextureFor(const engine::Texture& texture) {
    CachedTexture& cached = textures_[&texture];
    const auto& pixels = texture.pixels();
    if (cached.texture && cached.pixels == pixels.data() && cached.width == texture.width() &&
        cached.height == texture.height())
        return cached.texture;
    if (cached.texture) SDL_DestroyTexture(cached.texture);
    cached = {};
    if (pixels.size() < static_cast<std::size_t>(texture.width()) * texture.height() * 4) return nullptr;
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                          texture.width(), texture.height());
    if (!made) return nullptr;
    SDL_UpdateTexture(made, nullptr, pixels.data(), texture.width() * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    cached = {made, pixels.data(), texture.width(), texture.height()};
    return made;
}

TTF_Font* WindowHost::FontFor(int pixelSize, bool bold) {
    if (!fontPath_) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 400);
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_->c_str(), pixelSize);
    if (!font) {
        engine::Log::Warning("window: cannot open font {} ({}), texts are not drawn", fontPath_->string(),
                             TTF_GetError());
        fontPath_.reset();
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts_[key] = font;
    return font;
}

void WindowHost::DrawImage(const engine::Image& image, const engine::Rect& rect, const engine::Color& tint) {
    const engine::Rect drawRect = image.DrawRect(rect);
    const engine::Color c = image.color;
    const SDL_Color colour{Channel(c.r * tint.r), Channel(c.g * tint.g), Channel(c.b * tint.b),
                           Channel(image.DrawnAlpha() * tint.a)};
    if (colour.a == 0) return;

    SDL_Texture* texture = nullptr;
    // Texture coordinates of the sprite's rectangle (u right, v down).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (image.sprite && image.sprite->texture()) {
        const engine::Texture& tex = *image.sprite->texture();
        texture = TextureFor(tex);
        const engine::Rect r = image.sprite->rect();
        const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
        u0 = r.x / tw;
        u1 = r.xMax() / tw;
        v0 = (th - r.yMax()) / th;
        v1 = (th - r.y) / th;
    }

    const CanvasView view = [&] {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return CanvasView(w, h);
    }();
    const ScreenRect s = view.ToScreen(drawRect);
    // A vertex at the fraction (fx right, fy up) of the drawn rectangle.
    auto vertex = [&](float fx, float fy) {
        SDL_Vertex v;
        v.position = {s.x + fx * s.w, s.y + (1 - fy) * s.h};
        v.color = colour;
        v.tex_coord = {u0 + fx * (u1 - u0), v1 - fy * (v1 - v0)};
        return v;
    };

    std::vector<SDL_Vertex> vertices;
    const float fill = image.type == engine::ImageType::Filled ? image.fillAmount() : 1.0f;
    if (fill <= 0) return;
    if (image.type != engine::ImageType::Filled || fill >= 1 ||
        image.fillMethod != engine::FillMethod::Radial360) {
        const float fx =
            image.type == engine::ImageType::Filled && image.fillMethod == engine::FillMethod::Horizontal
                ? fill
                : 1.0f;
        const float fy =
            image.type == engine::ImageType::Filled && image.fillMethod == engine::FillMethod::Vertical
                ? fill
                : 1.0f;
        const SDL_Vertex a = vertex(0, 0), b = vertex(fx, 0), c2 = vertex(fx, fy), d = vertex(0, fy);
        vertices = {a, b, c2, a, c2, d};
    } else {
        // Clockwise from the top, as far as the fill goes, in small steps projected onto the rectangle.
        const int steps = std::max(2, static_cast<int>(std::ceil(fill * 96)));
        auto edge = [&](float angle) {
            const float dx = std::sin(angle), dy = std::cos(angle);
            const float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
            return vertex(0.5f + dx * k, 0.5f + dy * k);
        };
        const SDL_Vertex centre = vertex(0.5f, 0.5f);
        const float total = fill * 2 * static_cast<float>(M_PI);
        for (int i = 0; i < steps; ++i) {
            vertices.push_back(centre);
            vertices.push_back(edge(total * static_cast<float>(i) / static_cast<float>(steps)));
            vertices.push_back(edge(total * static_cast<float>(i + 1) / static_cast<float>(steps)));
        }
    }
    if (const UiTurn turn = TurnOf(image.gameObject()); !turn.identity) {
        for (SDL_Vertex& v : vertices) {
            const engine::Vector2 p = turn.Apply(view.ToCanvas(v.position.x, v.position.y));
            v.position = {view.offsetX() + p.x * view.scale(),
                          view.offsetY() + (engine::RectLayout::kCanvasHeight - p.y) * view.scale()};
        }
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void WindowHost::DrawText(const engine::Text& text, const engine::Rect& rect, const engine::Color& tint) {
    if (text.text.empty()) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const CanvasView view(w, h);
    TTF_Font* font = FontFor(static_cast<int>(std::lround(text.fontSize * view.scale())),
                             text.fontStyle == engine::FontStyle::Bold);
    const ScreenRect s = view.ToScreen(rect);
    const engine::Color c = text.color;
    const float alpha = text.DrawnAlpha() * tint.a;
    const engine::Color colour{c.r * tint.r, c.g * tint.g, c.b * tint.b, alpha};
    const TextPicture picture(renderer_, font, text.text, s.w, colour);
    if (!picture) return;
    SDL_FRect dst = picture.PlaceIn(s, static_cast<int>(text.alignment));
    const UiTurn turn = TurnOf(text.gameObject());
    if (!turn.identity) {
        // Turn the text's centre with its parents, then the text itself about that centre.
        const engine::Vector2 centre = turn.Apply(view.ToCanvas(dst.x + dst.w / 2, dst.y + dst.h / 2));
        dst.x = view.offsetX() + centre.x * view.scale() - dst.w / 2;
        dst.y = view.offsetY() + (engine::RectLayout::kCanvasHeight - centre.y) * view.scale() - dst.h / 2;
    }
    auto copy = [&](float dx, float dy) {
        const SDL_FRect at{dst.x + dx, dst.y + dy, dst.w, dst.h};
        if (turn.identity)
            SDL_RenderCopyF(renderer_, picture.texture(), nullptr, &at);
        else
            SDL_RenderCopyExF(renderer_, picture.texture(), nullptr, &at, -turn.Degrees(), nullptr,
                              SDL_FLIP_NONE);
    };
    if (text.outline.a > 0) {
        // The glyphs themselves in the outline's colour, shifted all round.
        const engine::Color o = text.outline;
        picture.Tint({o.r, o.g, o.b, o.a * alpha});
        // Four diagonal shifts close round a glyph almost as well as eight, at half the blending.
        const float d = kTextOutline * view.scale();
        for (const auto& [dx, dy] : {std::pair{d, d}, {d, -d}, {-d, d}, {-d, -d}}) copy(dx, dy);
        picture.Tint(colour);
    }
    copy(0, 0);
}

void WindowHost::DrawFocusRing(GameHost& host, const CanvasView& view) {
    const auto* router = host.runtime().TryGet<engine::UiRouter>();
    const engine::Selectable* focused = router ? router->Focused() : nullptr;
    if (!focused) return;
    const ScreenRect r = view.ToScreen(engine::RectLayout::Compute(focused->gameObject()));
    const float t = std::max(3.0f, 5 * view.scale()), gap = t;
    const float x = r.x - gap - t, y = r.y - gap - t, w = r.w + 2 * (gap + t), h = r.h + 2 * (gap + t);
    const SDL_FRect sides[] = {{x, y, w, t}, {x, y + h - t, w, t}, {x, y, t, h}, {x + w - t, y, t, h}};
    SDL_SetRenderDrawColor(renderer_, 255, 214, 64, 255);
    SDL_RenderFillRectsF(renderer_, sides, 4);
}

void WindowHost::Draw(GameHost& host) {
    Render(host);
    SDL_RenderPresent(renderer_);
}

void WindowHost::Render(GameHost& host) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const CanvasView view(w, h);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const ScreenRect canvas = view.ToScreen(engine::RectLayout::Canvas());
    const SDL_FRect area{canvas.x, canvas.y, canvas.w, canvas.h};
    SDL_SetRenderDrawColor(renderer_, 24, 26, 30, 255);
    SDL_RenderFillRectF(renderer_, &area);

    if (host.Booted()) {
        levelLoaded_ =
            levelView_.Draw(renderer_, host.DrawWorld(view.windowSize()), view,
                            [this](const engine::Texture& texture) { return TextureFor(texture); });
        const SDL_Rect clip{static_cast<int>(canvas.x), static_cast<int>(canvas.y),
                            static_cast<int>(std::ceil(canvas.w)), static_cast<int>(std::ceil(canvas.h))};
        SDL_RenderSetClipRect(renderer_, &clip);
        for (const engine::UiDrawItem& item : host.DrawUi()) {
            const engine::Color tint = TintOf(*item.graphic);
            if (auto* image = dynamic_cast<const engine::Image*>(item.graphic))
                DrawImage(*image, item.rect, tint);
            else if (auto* text = dynamic_cast<const engine::Text*>(item.graphic))
                DrawText(*text, item.rect, tint);
        }
        DrawFocusRing(host, view);
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Last, so the ads and dialogs cover the game's own UI.
        OverlayPainter painter(renderer_, view, [this](int size, bool bold) { return FontFor(size, bold); });
        painter.Paint(overlay_.Layout(host.runtime()));
    }
}

bool WindowHost::SaveScreenshot(GameHost& host, const std::filesystem::path& path, std::string& error) {
    // Read before presenting: the back buffer's content is undefined after a present.
    Render(host);
    struct Presenter {
        SDL_Renderer* renderer;
        ~Presenter() { SDL_RenderPresent(renderer); }
    } presenter{renderer_};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4) != 0) {
        error = std::string("cannot read the window's pixels: ") + SDL_GetError();
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), w * 4, nullptr)) {
        error = "cannot write " + path.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace app::window
