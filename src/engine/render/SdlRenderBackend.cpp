#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <imgui.h>
#include <algorithm>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Window.h"
#include "engine/render/internal/SdlGeometry.h"

namespace engine {

namespace {

// Without a GPU, Mesa's software GL splits every frame across one thread per
// core; our frames are small, so waking and joining those threads costs twice
// the drawing itself. Rasterising on the presenting thread halves a busy
// level's CPU. A player's own setting wins; a real GPU never reads it.
void PreferSingleThreadedSoftwareGl() {
    setenv("LP_NUM_THREADS", "0", 0);
}

SDL_Renderer* MakeRenderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Create(Window& window, Font* font) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    PreferSingleThreadedSoftwareGl();
    SDL_Renderer* renderer = MakeRenderer(window.Native());
    if (renderer == nullptr) {
        Log::Error(std::string("Renderer could not be created: ") + SDL_GetError());
        return nullptr;
    }
    auto backend = std::make_unique<SdlRenderBackend>(Key{}, renderer);
    if (font != nullptr) {
        backend->UseFont(*font);
    }
    return backend;
}

void SdlRenderBackend::UseFont(Font& font) {
    if (!font.IsBuilt()) {
        Log::Error("Renderer: a font must be built before it is used; text keeps the previous font");
        return;
    }
    font.SetTexture(UploadAtlas(font));
    translator_.SetFont(&font);
}

// In bands of rows: the whole atlas as RGBA would be megabytes held only
// for the upload.
TextureId SdlRenderBackend::UploadAtlas(const Font& font) {
    constexpr int kBandRows = 64;
    int width = 0;
    int height = 0;
    font.AtlasSize(width, height);
    SDL_Texture* texture =
        width > 0 && height > 0
            ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height)
            : nullptr;
    std::vector<std::uint8_t> band;
    for (int y = 0; texture != nullptr && y < height; y += kBandRows) {
        const int rows = std::min(kBandRows, height - y);
        font.AtlasRows(y, rows, band);
        const SDL_Rect area{0, y, width, rows};
        if (SDL_UpdateTexture(texture, &area, band.data(), width * 4) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    if (texture == nullptr) {
        Log::Error(std::string("Font texture could not be made (") + SDL_GetError() + "); text is not drawn");
        return 0;
    }
    return Keep(texture);
}

SdlRenderBackend::SdlRenderBackend(Key, SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    name_ = info.name ? info.name : "unknown";
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || name_ == "software";
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    sprites_ = std::make_unique<SpriteTextureCache>(renderer_);
    if (sprites_->Supported()) {
        translator_.SetSpriteTextures(sprites_.get());
    }
    Log::Info("Renderer: " + name_ + (vsync_ ? " (vsync)" : ""));
}

SdlRenderBackend::~SdlRenderBackend() {
    sprites_.reset();
    for (auto& [id, texture] : textures_) {
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer_);
}

Rect SdlRenderBackend::Viewport() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Rect::Letterbox(static_cast<float>(w), static_cast<float>(h), Camera::kPortraitAspect);
}

void SdlRenderBackend::Render(const DrawList& list, const Camera& camera) {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const Rect viewport = Rect::Letterbox(static_cast<float>(outputWidth), static_cast<float>(outputHeight),
                                          Camera::kPortraitAspect);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Color c = ClearColor();
    // A window of the game's own shape has no bars: one clear paints it,
    // where a filled rectangle would shade every pixel once more.
    const bool bars = viewport.x >= 0.5f || viewport.y >= 0.5f ||
                      viewport.w < static_cast<float>(outputWidth) - 0.5f ||
                      viewport.h < static_cast<float>(outputHeight) - 0.5f;
    if (bars) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
        SDL_FRect area{viewport.x, viewport.y, viewport.w, viewport.h};
        SDL_RenderFillRectF(renderer_, &area);
    } else {
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
        SDL_RenderClear(renderer_);
    }
    sprites_->NextFrame();
    translator_.Translate(list, camera, viewport, TakeShake());
    SubmitGeometry();
    // SDL queues draw calls until a present; frames that are drawn but not
    // shown (a screenshot run stepping the game) must not pile them up.
    SDL_RenderFlush(renderer_);
}

SDL_Texture* SdlRenderBackend::Lookup(void* textureId) const {
    const auto id = static_cast<TextureId>(reinterpret_cast<std::uintptr_t>(textureId));
    if ((id & SpriteTextureCache::kIdBit) != 0) {
        return sprites_->Texture(id);
    }
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}

void SdlRenderBackend::SubmitGeometry() {
    SdlGeometry::Submit(renderer_, translator_.Output(), [this](void* id) { return Lookup(id); });
}

void SdlRenderBackend::Present() {
    SDL_RenderPresent(renderer_);
}

bool SdlRenderBackend::ReadPixels(Image& out) {
    out = {};
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) {
        Log::Error("ReadPixels: the renderer has no output");
        return false;
    }
    Image image{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)};
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), w * 4) != 0) {
        Log::Error(std::string("ReadPixels failed: ") + SDL_GetError());
        return false;
    }
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    out = std::move(image);
    return true;
}

TextureId SdlRenderBackend::CreateTexture(const Image& image) {
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("CreateTexture: the image is empty or too small for its size");
        return 0;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
        Log::Error(std::string("CreateTexture failed: ") + SDL_GetError());
        SDL_DestroyTexture(texture);
        return 0;
    }
    return Keep(texture);
}

TextureId SdlRenderBackend::Keep(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    TextureId id = nextTexture_++;
    textures_[id] = texture;
    return id;
}

void SdlRenderBackend::DestroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it != textures_.end()) {
        SDL_DestroyTexture(it->second);
        textures_.erase(it);
    }
}

}  // namespace engine
