#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawListTranslator.h"
#include "engine/render/SpriteTextureSource.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Rasterises each vector sprite once per drawn size into a texture of the
// renderer, and keeps it while it is drawn. Small pictures share pages of
// one texture, so the sprites of a scene cost a few draw calls, not one
// each; big ones keep a texture of their own. Sizes are rounded up to steps
// of 1/16 octave, so a sprite that grows or shrinks in a tween re-uses a
// few pictures, each shown at most 4% smaller than it was drawn. A new
// window scale makes new pictures; old ones are dropped once unused for a
// while. A sprite far bigger than the view (a background reaching past the
// screen's edges) is pictured only where it shows. Only on renderers that can draw into textures and blend
// premultiplied colours (the GL ones); elsewhere Supported() is false and
// sprites keep being drawn as shapes.
class SpriteTextureCache final : public SpriteTextureSource {
public:
    // Texture ids handed out here have this bit set, apart from the backend's own.
    static constexpr TextureId kIdBit = 0x80000000u;

    explicit SpriteTextureCache(SDL_Renderer* renderer);
    ~SpriteTextureCache() override;
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    bool Supported() const { return supported_; }
    std::optional<Picture> Find(const VectorSprite& sprite, Vec2 size, const Affine2& toPixels) override;
    // Call once a frame: pictures not drawn for a while go. `view` is the
    // area frames are drawn in, in output pixels.
    void NextFrame(const Rect& view);
    // Pictures found between BeginLayer and EndLayer stay while that still
    // layer is shown, however long: it may need them again at any moment.
    // A new layer, or ForgetLayer, lets them age as usual.
    void BeginLayer();
    void EndLayer() { layering_ = false; }
    void ForgetLayer() { ++layer_; }
    SDL_Texture* Texture(TextureId id) const;
    std::size_t Count() const { return entries_.size(); }

private:
    struct Key {
        const VectorSprite* sprite;
        float width;
        float height;
        float scaleX;
        float scaleY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        TextureId id = 0;
        Rect local;
        Rect part;  // of the sprite's drawn bounds: all of it but for a picture cut to the view
        std::uint64_t lastUsed = 0;
        std::uint64_t layer = 0;  // the still layer that shows it
        int page = -1;            // in pages_, or -1 for a texture of its own
        int x = 0;                // where on its page
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        TextureId id = 0;
        int shelfY = 0;
        int shelfHeight = 0;
        int cursorX = 0;
        int pictures = 0;
    };

    Rect PartInView(const Rect& drawn, Vec2 scale, const Affine2& toPixels) const;
    bool Rasterise(const VectorSprite& sprite, Vec2 size, Vec2 scale, const Rect& part, Entry& entry);
    bool PlaceOnPage(int width, int height, Entry& entry);
    bool AddPage();
    Picture PictureOf(const Entry& entry) const;
    void Drop(std::unordered_map<Key, Entry, KeyHash>::iterator it);

    SDL_Renderer* renderer_;
    bool supported_ = false;
    int blendMode_ = 0;  // SDL_BlendMode of premultiplied colours
    int largestSide_ = 0;
    DrawListTranslator translator_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<TextureId, SDL_Texture*> byId_;
    std::vector<Page> pages_;
    Rect view_;
    std::uint64_t frame_ = 0;
    std::uint64_t layer_ = 1;
    bool layering_ = false;
    TextureId nextId_ = 1;
};

}  // namespace engine
