#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <imgui.h>
#include <algorithm>
#include <cstdint>
#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Window.h"
#include "engine/render/internal/SdlGeometry.h"

namespace engine {

namespace {

SDL_Renderer* MakeRenderer(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

// SDL keeps a window's surface until the window goes, and this one is
// never drawn again: its pages go back to the system. What was shown stays,
// the display has its own copy; touched again, they would read as zeros.
void ReleasePixels(SDL_Surface& surface) {
#ifdef __linux__
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(surface.pixels);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + static_cast<std::uintptr_t>(surface.pitch) * surface.h) / page * page;
    if (end > first) {
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    }
#else
    (void)surface;
#endif
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Damage rectangles lie on whole pixels.
SDL_Rect ToSdl(const Rect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Create(Window& window, Font* font) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = MakeRenderer(window.RendererNative());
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

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOnWindowSurface(Window& window) {
    // Else SDL backs the surface with a GL renderer of its own, which both
    // starts GL before the picture and takes the window's renderer.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    SDL_Surface* surface = SDL_GetWindowSurface(window.Native());
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        return nullptr;
    }
    auto backend = std::make_unique<SdlRenderBackend>(Key{}, renderer, &window);
    backend->surface_ = surface;
    return backend;
}

void SdlRenderBackend::UseFont(Font& font, FontPixels pixels) {
    if (!font.IsBuilt()) {
        Log::Error("Renderer: a font must be built before it is used; text keeps the previous font");
        return;
    }
    if (!font.HasPixels()) {
        Log::Error(
            "Renderer: the font's texels were freed after an earlier upload; text keeps the previous font");
        return;
    }
    SDL_Texture* texture = AtlasTexture(font);
    fontTexture_ = texture != nullptr ? Keep(texture) : 0;
    font_ = &font;
    fontPixels_ = pixels;
    font.SetTexture(fontTexture_);
    translator_.SetFont(&font);
    // Text the picture was drawn without is now drawn.
    DropLayer();
    FreeFontPixelsOnceFinal();
}

// Not while frames go to the window's surface: the window's renderer makes
// the font's texture again from them.
void SdlRenderBackend::FreeFontPixelsOnceFinal() {
    const bool final = surfaceWindow_ == nullptr || windowRendererRefused_;
    if (font_ != nullptr && fontPixels_ == FontPixels::FreeOnceUploaded && final && fontTexture_ != 0) {
        font_->FreePixels();
    }
}

// In bands of rows: the whole atlas as RGBA would be megabytes held only
// for the upload.
SDL_Texture* SdlRenderBackend::AtlasTexture(const Font& font) {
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
    }
    return texture;
}

SdlRenderBackend::SdlRenderBackend(Key, SDL_Renderer* renderer, Window* surfaceWindow)
    : surfaceWindow_(surfaceWindow) {
    // SDL's software triangles land half a pixel up and left of GL's: moved
    // back, the first frame matches the GL frames after it, with half as
    // many pixels differing, all at edges.
    surfaceShift_ = surfaceWindow_ != nullptr && surfaceWindow_->GlMayFollow() ? 0.5f : 0.0f;
    Adopt(renderer);
}

void SdlRenderBackend::Adopt(SDL_Renderer* renderer) {
    // The picture belongs to the renderer it was drawn with.
    DropLayer();
    renderer_ = renderer;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    name_ = info.name ? info.name : "unknown";
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || name_ == "software";
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    sprites_ = std::make_unique<SpriteTextureCache>(renderer_);
    translator_.SetSpriteTextures(sprites_->Supported() ? sprites_.get() : nullptr);
    layersSupported_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    tilesSupported_ = true;
    // The window's surface is shown whole, and is drawn only once.
    subBuffer_ = surfaceWindow_ == nullptr ? SubBufferCopy::Find(renderer_) : nullptr;
    damage_.Forget();
    swappedWidth_ = 0;
    swappedHeight_ = 0;
    Log::Info(surfaceWindow_ != nullptr ? std::string("Renderer: the window surface, for the first frame")
                                        : "Renderer: " + name_ + (vsync_ ? " (vsync)" : "") +
                                              (subBuffer_ ? ", drawing and showing only what changes" : ""));
}

SdlRenderBackend::~SdlRenderBackend() {
    DropLayer();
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
    const Output output{viewport,
                        {viewport.x + surfaceShift_, viewport.y + surfaceShift_, viewport.w, viewport.h},
                        outputWidth,
                        outputHeight};
    const Vec2 shake = TakeShake();
    sprites_->NextFrame(output.drawn);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Every command: their bounds decide what a picture may hold, and
    // without one this is the frame.
    translator_.Translate(list, camera, output.drawn, shake);
    const FrameDamage::Area area = ChangedArea(list, camera, output, shake);
    AddToShow(area);
    drawnArea_ = area;
    if (area.Empty()) {
        // The window's last frame is this one.
        SDL_RenderFlush(renderer_);
        return;
    }
    within_ = area.rect;
    fromLayer_ = layersSupported_ ? DrawWithStillLayer(list, camera, output, shake) : 0;
    if (fromLayer_ == 0) {
        PaintBackground(output, Within());
        SubmitGeometry(Within());
    }
    // SDL queues draw calls until a present; frames that are drawn but not
    // shown (a screenshot run stepping the game) must not pile them up.
    SDL_RenderFlush(renderer_);
}

// Drawn whole unless the window keeps its last frame and the commands say
// which part of it changes. Every frame is compared: what stood still is
// also what a still picture may hold.
FrameDamage::Area SdlRenderBackend::ChangedArea(const DrawList& list, const Camera& camera,
                                                const Output& output, Vec2 shake) {
    const FrameDamage::Area area = damage_.Next(list.Commands(), translator_.CommandBounds(),
                                                {camera, shake, output.width, output.height, ClearColor()});
    return subBuffer_ ? area : FrameDamage::Area{};
}

void SdlRenderBackend::AddToShow(const FrameDamage::Area& area) {
    if (toShow_.whole || area.Empty()) {
        return;
    }
    if (area.whole || toShow_.Empty()) {
        toShow_ = area;
        return;
    }
    const Rect& a = toShow_.rect;
    const Rect& b = area.rect;
    const float left = std::min(a.x, b.x);
    const float top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.w, b.x + b.w);
    const float bottom = std::max(a.y + a.h, b.y + b.h);
    toShow_.rect = {left, top, right - left, bottom - top};
}

// The bars and the clear colour. Within a part of the window, filled: a
// clear would wipe the rest of the last frame.
void SdlRenderBackend::PaintBackground(const Output& output, const Rect* within) {
    const Rect& viewport = output.viewport;
    const int outputWidth = output.width;
    const int outputHeight = output.height;
    const Color c = ClearColor();
    // A window of the game's own shape has no bars: one clear paints it,
    // where a filled rectangle would shade every pixel once more.
    const bool bars = viewport.x >= 0.5f || viewport.y >= 0.5f ||
                      viewport.w < static_cast<float>(outputWidth) - 0.5f ||
                      viewport.h < static_cast<float>(outputHeight) - 0.5f;
    if (within != nullptr) {
        const SDL_Rect part = ToSdl(*within);
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_GetRenderDrawBlendMode(renderer_, &blend);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderSetClipRect(renderer_, &part);
        if (bars) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, nullptr);
        }
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
        const SDL_FRect area{viewport.x, viewport.y, viewport.w, viewport.h};
        SDL_RenderFillRectF(renderer_, &area);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        return;
    }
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
}

// With the whole frame translated: copies the picture of the commands that
// stood still, background and bars included, and draws the others over it.
// The number of commands the picture stands for; 0 when there is none, and
// the frame is still to be drawn as translated.
std::size_t SdlRenderBackend::DrawWithStillLayer(const DrawList& list, const Camera& camera,
                                                 const Output& output, Vec2 shake) {
    const LayerPlan::Step step =
        layerPlan_.Next(list, {camera, shake, output.width, output.height, ClearColor()},
                        translator_.CommandBounds(), damage_.StoodStill());
    if (step.action == LayerPlan::Action::None) {
        sprites_->ForgetLayer();
        FreeLayerTexture();
        return 0;
    }
    if (step.action == LayerPlan::Action::Redraw &&
        !RedrawLayer(list, camera, output, shake, step.pictured)) {
        translator_.Translate(list, camera, output.drawn, shake);
        return 0;
    }
    if (!DrawLayer(Within())) {
        DropLayer();
        translator_.Translate(list, camera, output.drawn, shake);
        return 0;
    }
    std::vector<bool> rest = step.pictured;
    rest.flip();
    translator_.Translate(list, camera, output.drawn, shake, &rest);
    SubmitGeometry(Within());
    return step.count;
}

// Into the picture: the background and the commands `pictured` marks. False
// when they do not pay for a picture or it cannot be drawn.
bool SdlRenderBackend::RedrawLayer(const DrawList& list, const Camera& camera, const Output& output,
                                   Vec2 shake, const std::vector<bool>& pictured) {
    sprites_->BeginLayer();
    translator_.Translate(list, camera, output.drawn, shake, &pictured);
    sprites_->EndLayer();
    // The copy shades a window of texels, costing about what a window and a
    // half of shapes does under Mesa without a GPU, and the picture holds a
    // window of memory (2 MB at 540 x 960).
    if (translator_.ShadedPixels() < StillLayerFrom() * output.width * output.height) {
        layerPlan_.Decline();
        sprites_->ForgetLayer();
        FreeLayerTexture();
        return false;
    }
    if (!MakeLayerTexture(output.width, output.height) || SDL_SetRenderTarget(renderer_, layer_) != 0) {
        DropLayer();
        return false;
    }
    PaintBackground(output, nullptr);
    SubmitGeometry();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    ForgetTiles();
    return true;
}

// Reading a picture back and sorting its tiles costs about what its tiles
// save in a frame (0.75 ms at 540 x 960 under Mesa without a GPU): only a
// picture that has lasted is read, so one redrawn every few frames costs
// what it did.
bool SdlRenderBackend::DrawLayer(const Rect* within) {
    if (tilesSupported_ && !tiles_.Ready() && ++layerCopies_ > kTilesAfterCopies &&
        !tiles_.Read(renderer_, layer_, layerWidth_, layerHeight_)) {
        tilesSupported_ = false;
        Log::Warning(std::string("Still pictures cannot be read back (") + SDL_GetError() +
                     "); they are copied whole");
    }
    const SDL_Rect part = within != nullptr ? ToSdl(*within) : SDL_Rect{};
    const SDL_Rect* clip = within != nullptr ? &part : nullptr;
    if (tiles_.Ready()) {
        return tiles_.Draw(renderer_, layer_,
                           software_ ? TiledPicture::Batch::Rectangles : TiledPicture::Batch::Triangles,
                           clip);
    }
    return SDL_RenderCopy(renderer_, layer_, clip, clip) == 0;
}

void SdlRenderBackend::ForgetTiles() {
    tiles_.Forget();
    layerCopies_ = 0;
}

std::size_t SdlRenderBackend::LayerTriangles() const {
    if (fromLayer_ == 0) {
        return 0;
    }
    return tiles_.Ready() ? tiles_.Triangles() : 2;
}

bool SdlRenderBackend::MakeLayerTexture(int width, int height) {
    if (layer_ != nullptr && layerWidth_ == width && layerHeight_ == height) {
        return true;
    }
    FreeLayerTexture();
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (layer_ == nullptr) {
        // Drawing every command still gives the frame; only the saving is lost.
        layersSupported_ = false;
        Log::Warning(std::string("No texture for still layers (") + SDL_GetError() +
                     "); every frame is drawn in full");
        return false;
    }
    // Copied pixel for pixel over everything, its alpha ignored.
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
    layerWidth_ = width;
    layerHeight_ = height;
    return true;
}

void SdlRenderBackend::DropLayer() {
    layerPlan_.Forget();
    // A texture it showed may have changed.
    damage_.Forget();
    if (sprites_) {
        sprites_->ForgetLayer();
    }
    FreeLayerTexture();
}

void SdlRenderBackend::FreeLayerTexture() {
    ForgetTiles();
    if (layer_ != nullptr) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
    }
}

SDL_Texture* SdlRenderBackend::Lookup(void* textureId) const {
    const auto id = static_cast<TextureId>(reinterpret_cast<std::uintptr_t>(textureId));
    if ((id & SpriteTextureCache::kIdBit) != 0) {
        return sprites_->Texture(id);
    }
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}

void SdlRenderBackend::SubmitGeometry(const Rect* within) {
    const SDL_Rect part = within != nullptr ? ToSdl(*within) : SDL_Rect{};
    SdlGeometry::Submit(
        renderer_, translator_.Output(), [this](void* id) { return Lookup(id); },
        within != nullptr ? &part : nullptr);
}

void SdlRenderBackend::Present() {
    if (surfaceWindow_ == nullptr) {
        ShowChanges();
        return;
    }
    SDL_UpdateWindowSurface(surfaceWindow_->Native());
    if (!windowRendererRefused_) {
        MoveToWindowRenderer();
    }
}

// Copies what changed since the last present from the back buffer, which
// keeps the frame; swaps when the window's size changed, for Mesa to take
// the new one, and draws the frame after that whole.
void SdlRenderBackend::ShowChanges() {
    if (!subBuffer_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const FrameDamage::Area shown = toShow_;
    toShow_ = {false, {}};
    if (width != swappedWidth_ || height != swappedHeight_) {
        SDL_RenderPresent(renderer_);
        swappedWidth_ = width;
        swappedHeight_ = height;
        damage_.Forget();
        return;
    }
    if (shown.whole) {
        subBuffer_->Show(renderer_, 0, 0, width, height, height);
    } else if (!shown.Empty()) {
        const SDL_Rect part = ToSdl(shown.rect);
        subBuffer_->Show(renderer_, part.x, part.y, part.w, part.h, height);
    }
}

void SdlRenderBackend::Invalidate() {
    damage_.Forget();
    toShow_ = {};
}

void SdlRenderBackend::MoveToWindowRenderer() {
    SDL_Renderer* next = MakeRenderer(surfaceWindow_->RendererNative());
    if (next == nullptr) {
        windowRendererRefused_ = true;
        Log::Error(std::string("Renderer could not be created (") + SDL_GetError() +
                   "); the game goes on drawing into the window surface");
        FreeFontPixelsOnceFinal();
        return;
    }
    surfaceWindow_ = nullptr;
    SDL_Renderer* previous = renderer_;
    surfaceShift_ = 0.0f;
    Adopt(next);
    for (auto& [id, texture] : textures_) {
        SDL_DestroyTexture(texture);
        texture = id == fontTexture_ ? AtlasTexture(*font_) : ImageTexture(surfaceImages_[id]);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    surfaceImages_.clear();
    FreeFontPixelsOnceFinal();
    SDL_DestroyRenderer(previous);
    // SDL's own software renderer draws into that same surface.
    if (!software_) {
        ReleasePixels(*surface_);
    }
    surface_ = nullptr;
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
    SDL_Texture* texture = ImageTexture(image);
    if (texture == nullptr) {
        return 0;
    }
    const TextureId id = Keep(texture);
    if (surfaceWindow_ != nullptr) {
        surfaceImages_.emplace(id, image);
    }
    return id;
}

SDL_Texture* SdlRenderBackend::ImageTexture(const Image& image) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (texture == nullptr || SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
        Log::Error(std::string("CreateTexture failed: ") + SDL_GetError());
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

TextureId SdlRenderBackend::Keep(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    TextureId id = nextTexture_++;
    textures_[id] = texture;
    return id;
}

void SdlRenderBackend::DestroyTexture(TextureId id) {
    surfaceImages_.erase(id);
    auto it = textures_.find(id);
    if (it != textures_.end()) {
        SDL_DestroyTexture(it->second);
        textures_.erase(it);
        // The picture may show it.
        DropLayer();
    }
}

}  // namespace engine
