#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/DrawListTranslator.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteTextureCache.h"
#include "engine/render/internal/FrameDamage.h"
#include "engine/render/internal/LayerPlan.h"
#include "engine/render/internal/SubBufferCopy.h"
#include "engine/render/internal/TiledPicture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Font;
class Window;

// Draws through SDL_Renderer: the draw list becomes an ImDrawList, whose
// triangles go to SDL_RenderGeometry; sprites become pictures rasterised
// once where the renderer allows it. Prefers the accelerated renderer with
// vsync and falls back to the software one. What stays put in a frame is
// drawn from a picture of an earlier one (LayerPlan) where the renderer can
// draw into textures and it pays (StillLayerFrom). Where the window keeps
// its last frame (Mesa's software GL on X11), only the part of a frame that
// changed is drawn and shown (FrameDamage). Must not outlive its window.
class SdlRenderBackend final : public RenderBackend {
public:
    // Null, with the reason in the log, when no renderer can be made.
    // `font` (optional, built) is uploaded now and used for text commands.
    static std::unique_ptr<SdlRenderBackend> Create(Window& window, Font* font = nullptr);
    // Starts on the CPU, in the window's own surface: starting GL takes
    // longer than drawing a frame, so the first frame is shown from there
    // and the window's renderer (GL where it can) is made right after that
    // Present, with the font and textures made so far, on the window's
    // RendererNative (opened by Window so that SDL need not make the
    // window again for GL). Null, nothing
    // logged, when the window has no surface: use Create.
    static std::unique_ptr<SdlRenderBackend> CreateOnWindowSurface(Window& window);
    // Whether the font's own texels go once the renderer frames stay with
    // has its copy: for a font that no other renderer will upload.
    enum class FontPixels { Keep, FreeOnceUploaded };
    // Uploads a built font and draws text commands with it from now on, so
    // the font can be baked while the window opens. The font must outlive
    // the backend.
    void UseFont(Font& font, FontPixels pixels = FontPixels::Keep);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    void Render(const DrawList& list, const Camera& camera) override;
    void Present() override;
    void Invalidate() override;
    bool ReadPixels(Image& out) override;
    Rect Viewport() const override;
    TextureId CreateTexture(const Image& image) override;
    void DestroyTexture(TextureId id) override;

    // Frames still go to the window's surface: nothing presented yet.
    bool OnWindowSurface() const { return surfaceWindow_ != nullptr; }
    const std::string& RendererName() const { return name_; }
    bool IsSoftware() const { return software_; }
    // Presents wait for the display's refresh.
    bool HasVsync() const { return vsync_; }
    const DrawListTranslator& Translator() const { return translator_; }
    // Sprites drawn from pictures rasterised once (GL renderers).
    bool CachesSprites() const { return sprites_->Supported(); }
    const SpriteTextureCache& SpritePictures() const { return *sprites_; }
    // Commands of the last frame drawn from the picture of an earlier one.
    std::size_t CommandsFromLayer() const { return fromLayer_; }
    // The triangles that drew that picture: two for a whole copy, more once
    // it is drawn from its tiles.
    std::size_t LayerTriangles() const;
    bool LayerFromTiles() const { return fromLayer_ > 0 && tiles_.Ready(); }
    const TiledPicture& LayerTiles() const { return tiles_; }
    // Copies of a picture before it is read back and drawn from its tiles.
    static constexpr int kTilesAfterCopies = 8;
    // Frames drawn and shown in part where only part of them changed.
    bool DrawsChangesOnly() const { return subBuffer_ != nullptr; }
    // The part of the output the last frame drew: whole, or a rectangle.
    const FrameDamage::Area& LastDrawn() const { return drawnArea_; }

private:
    struct Key {
        explicit Key() = default;
    };

public:
    SdlRenderBackend(Key, SDL_Renderer* renderer, Window* surfaceWindow = nullptr);

private:
    void Adopt(SDL_Renderer* renderer);
    void MoveToWindowRenderer();
    void FreeFontPixelsOnceFinal();
    // Where a frame goes: the game area, the area triangles are placed in
    // (shifted on the window surface), and the whole output's size.
    struct Output {
        Rect viewport;
        Rect drawn;
        int width = 0;
        int height = 0;
    };
    void PaintBackground(const Output& output, const Rect* within);
    std::size_t DrawWithStillLayer(const DrawList& list, const Camera& camera, const Output& output,
                                   Vec2 shake);
    bool RedrawLayer(const DrawList& list, const Camera& camera, const Output& output, Vec2 shake,
                     const std::vector<bool>& pictured);
    bool MakeLayerTexture(int width, int height);
    bool DrawLayer(const Rect* within);
    void ForgetTiles();
    void DropLayer();
    void FreeLayerTexture();
    void SubmitGeometry(const Rect* within = nullptr);
    // The part of the window this frame is drawn in, null for all of it.
    const Rect* Within() const { return drawnArea_.whole ? nullptr : &within_; }
    FrameDamage::Area ChangedArea(const DrawList& list, const Camera& camera, const Output& output,
                                  Vec2 shake);
    void AddToShow(const FrameDamage::Area& area);
    void ShowChanges();
    SDL_Texture* Lookup(void* textureId) const;
    SDL_Texture* AtlasTexture(const Font& font);
    SDL_Texture* ImageTexture(const Image& image);
    TextureId Keep(SDL_Texture* texture);

    SDL_Renderer* renderer_ = nullptr;
    Window* surfaceWindow_ = nullptr;  // while frames go to its surface
    SDL_Surface* surface_ = nullptr;
    bool windowRendererRefused_ = false;
    float surfaceShift_ = 0.0f;  // pixels, right and down
    // What the textures made on the surface are made again from.
    std::unordered_map<TextureId, Image> surfaceImages_;
    Font* font_ = nullptr;
    FontPixels fontPixels_ = FontPixels::Keep;
    TextureId fontTexture_ = 0;
    std::string name_;
    bool software_ = false;
    bool vsync_ = false;
    DrawListTranslator translator_;
    std::unique_ptr<SpriteTextureCache> sprites_;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    TextureId nextTexture_ = 1;
    bool layersSupported_ = false;
    LayerPlan layerPlan_;
    SDL_Texture* layer_ = nullptr;
    int layerWidth_ = 0;
    int layerHeight_ = 0;
    std::size_t fromLayer_ = 0;
    TiledPicture tiles_;
    bool tilesSupported_ = true;
    int layerCopies_ = 0;
    std::unique_ptr<SubBufferCopy> subBuffer_;
    FrameDamage damage_;
    FrameDamage::Area drawnArea_;
    Rect within_;
    // What the frames drawn since the last present changed.
    FrameDamage::Area toShow_{false, {}};
    // The output size at the last swap: Mesa's GL takes a new window size
    // only at a swap, and leaves the back buffer undefined after it.
    int swappedWidth_ = 0;
    int swappedHeight_ = 0;
};

}  // namespace engine
