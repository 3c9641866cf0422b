/*
 * Turns a sprite and its transform into a textured rectangle that can be drawn in place of its
 * shapes. Find rounds the scale up, looks for a picture under that key and, if there is none or it
 * misses the part now in view, has Rasterise draw one onto a shared page or into its own texture.
 * NextFrame advances the frame count that Find stamps on pictures, and its sweep frees those left
 * unstamped too long. Entries, pages and the id map point at the same textures, and Drop keeps the
 * three in step.
 */
#include "engine/render/SpriteTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/log/Log.h"
#include "engine/render/VectorSprite.h"
#include "engine/render/internal/SdlGeometry.h"

namespace engine {

namespace {

// Room for the anti-aliased fringe around the shapes.
constexpr float kPadPixels = 2.0f;
constexpr float kStepsPerOctave = 16.0f;
// Pictures not drawn for this many frames are freed.
constexpr std::uint64_t kUnusedFrames = 600;
// A picture last drawn in frame 30 passes the limit in frame 631 and goes at the next sweep, frame
// 660.
constexpr std::uint64_t kSweepEvery = 60;
// Bigger than this, a sprite is cheaper drawn as shapes than kept as pixels.
constexpr int kLargestSide = 2048;
// Pictures no bigger than this either way share pages of this size, a
// transparent texel apart so that filtering never reads a neighbour.
constexpr int kSharedSide = 96;
// Two pictures of 96 by 96 fit on a shelf, at 0 and 97; a third at 194 would end at 290.
constexpr int kPageSide = 256;
constexpr int kGutter = 1;
// A picture of more texels than this many views is cut to the part in view,
// with this margin around it so that a screen shake needs no new picture.
constexpr float kWholeUpToViews = 1.5f;
constexpr float kViewMarginPixels = 32.0f;

// Scale 1.5 lies 9.36 steps above 1, so it becomes step 10, about 1.542. Rounding up means a
// picture is shrunk when shown, not blown up.
float RoundUpScale(float scale) {
    return std::exp2(std::ceil(std::log2(scale) * kStepsPerOctave) / kStepsPerOctave);
}

// The source is added as it is, because its colour already carries its alpha; ordinary blending
// would multiply by alpha twice and darken soft edges.
SDL_BlendMode Premultiplied() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

bool Covers(const Rect& outer, const Rect& inner) {
    // In local units; absorbs float rounding, which could otherwise have an unchanged view remake
    // its picture.
    constexpr float kSlack = 1e-4f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

}  // namespace

// The sprite counts by its address, so equal shapes in two sprites get two pictures. Multiplying
// before each xor makes the order of the floats matter.
std::size_t SpriteTextureCache::KeyHash::operator()(const Key& key) const {
    std::size_t h = std::hash<const void*>()(key.sprite);
    for (float v : {key.width, key.height, key.scaleX, key.scaleY}) {
        h = h * 1000003u ^ std::hash<float>()(v);
    }
    return h;
}

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A renderer that reports 0 gives no limit of its own, so kLargestSide stands in for it.
    largestSide_ = std::min({kLargestSide, info.max_texture_width > 0 ? info.max_texture_width : kLargestSide,
                             info.max_texture_height > 0 ? info.max_texture_height : kLargestSide});
    // Returning here leaves supported_ false, and Find then answers every call with nothing.
    if (software || !SDL_RenderTargetSupported(renderer_)) {
        return;
    }
    blendMode_ = static_cast<int>(Premultiplied());
    // Whether the renderer accepts the composed blend mode shows only when it is set on a texture,
    // so a single texel is made to try it.
    SDL_Texture* probe =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
    supported_ =
        probe != nullptr && SDL_SetTextureBlendMode(probe, static_cast<SDL_BlendMode>(blendMode_)) == 0;
    SDL_DestroyTexture(probe);
}

// Pictures on a page hold a copy of the page's pointer, so only the page frees it. The renderer
// must still exist at this point.
SpriteTextureCache::~SpriteTextureCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.page < 0) {
            SDL_DestroyTexture(entry.texture);
        }
    }
    for (Page& page : pages_) {
        SDL_DestroyTexture(page.texture);
    }
}

std::optional<SpriteTextureSource::Picture> SpriteTextureCache::Find(const VectorSprite& sprite, Vec2 size,
                                                                     const Affine2& toPixels) {
    if (!supported_ || sprite.IsEmpty()) {
        return std::nullopt;
    }
    // Only the lengths of the axes go into the key, so a turned or mirrored sprite can use the
    // same picture.
    const float sx = std::hypot(toPixels.a, toPixels.b);
    const float sy = std::hypot(toPixels.c, toPixels.d);
    // Written as a negated comparison so that NaN is refused as well; a zero scale has no
    // logarithm to round.
    if (!(sx > 0.0f) || !(sy > 0.0f) || !std::isfinite(sx) || !std::isfinite(sy)) {
        return std::nullopt;
    }
    const Vec2 scale{RoundUpScale(sx), RoundUpScale(sy)};
    const Key key{&sprite, size.x, size.y, scale.x, scale.y};
    const Rect part = PartInView(DrawListTranslator::DrawnBounds(sprite, size), scale, toPixels);
    // The part in view is not in the key: there is one picture per key, replaced when it no longer
    // covers what shows.
    auto it = entries_.find(key);
    if (it != entries_.end() && !Covers(it->second.part, part)) {
        // Its picture may already be in this frame's draw calls; a second
        // copy far from the first is drawn as shapes.
        if (it->second.lastUsed == frame_) {
            return std::nullopt;
        }
        Drop(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry entry;
        if (!Rasterise(sprite, size, scale, part, entry)) {
            return std::nullopt;
        }
        it = entries_.emplace(key, entry).first;
        // Texture() needs this for a picture with its own texture; for one on a page it stores
        // again the pair AddPage has put there.
        byId_[entry.id] = entry.texture;
    }
    it->second.lastUsed = frame_;
    // Outside a layer the old mark stays, so finding a picture again elsewhere does not release it
    // from the layer.
    if (layering_) {
        it->second.layer = layer_;
    }
    return PictureOf(it->second);
}

SpriteTextureSource::Picture SpriteTextureCache::PictureOf(const Entry& entry) const {
    if (entry.page < 0) {
        return {entry.id, entry.local};
    }
    // A picture 64 wide at x 97 spans u from 97/256 to 161/256. One with its own texture keeps the
    // default 0 to 1.
    const float side = static_cast<float>(kPageSide);
    return {entry.id,
            entry.local,
            {static_cast<float>(entry.x) / side, static_cast<float>(entry.y) / side},
            {static_cast<float>(entry.x + entry.width) / side,
             static_cast<float>(entry.y + entry.height) / side}};
}

// On the last page's shelf, a new shelf, or a new page.
bool SpriteTextureCache::PlaceOnPage(int width, int height, Entry& entry) {
    // An emptied last page has a null texture but keeps its slot, so it counts as no page.
    if (pages_.empty() || pages_.back().texture == nullptr) {
        if (!AddPage()) {
            return false;
        }
    }
    Page* page = &pages_.back();
    // After a shelf at 0 whose tallest picture is 40, the next one starts at 41.
    if (page->cursorX + width > kPageSide) {
        page->shelfY += page->shelfHeight + kGutter;
        page->shelfHeight = 0;
        page->cursorX = 0;
    }
    if (page->shelfY + height > kPageSide) {
        if (!AddPage()) {
            return false;
        }
        // AddPage may have moved the vector's contents, so the old pointer is no longer valid.
        page = &pages_.back();
    }
    entry.page = static_cast<int>(pages_.size()) - 1;
    entry.x = page->cursorX;
    entry.y = page->shelfY;
    entry.width = width;
    entry.height = height;
    entry.texture = page->texture;
    entry.id = page->id;
    page->cursorX += width + kGutter;
    // The shelf may still grow, because nothing has been placed below it yet.
    page->shelfHeight = std::max(page->shelfHeight, height);
    ++page->pictures;
    return true;
}

bool SpriteTextureCache::AddPage() {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                             kPageSide, kPageSide);
    if (texture == nullptr) {
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture);
    // A new texture's contents are undefined. The page is cleared once here, and Rasterise relies
    // on that for shared pictures.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blendMode_));
    Page page;
    page.texture = texture;
    page.id = kIdBit | nextId_++;
    byId_[page.id] = texture;
    pages_.push_back(page);
    return true;
}

// On the whole picture's texel grid, so that the part samples as the whole
// picture did.
Rect SpriteTextureCache::PartInView(const Rect& drawn, Vec2 scale, const Affine2& toPixels) const {
    // Until NextFrame has given a view, and for a transform that cannot be inverted, the whole
    // picture is used.
    const float texels = (drawn.w * scale.x + 2.0f * kPadPixels) * (drawn.h * scale.y + 2.0f * kPadPixels);
    if (view_.w <= 0.0f || view_.h <= 0.0f || texels <= kWholeUpToViews * view_.w * view_.h ||
        !(std::fabs(toPixels.Determinant()) > 0.0f)) {
        return drawn;
    }
    const Affine2 toLocal = toPixels.Inverse();
    const float m = kViewMarginPixels;
    // All four corners are needed: under a rotation any of them can be the extreme one in local
    // space.
    const Vec2 corners[4] = {toLocal.Apply({view_.x - m, view_.y - m}),
                             toLocal.Apply({view_.x + view_.w + m, view_.y - m}),
                             toLocal.Apply({view_.x - m, view_.y + view_.h + m}),
                             toLocal.Apply({view_.x + view_.w + m, view_.y + view_.h + m})};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    const float top = drawn.y + drawn.h;
    // In whole texels from the picture's left and top edges.
    const float left = std::floor(std::max(0.0f, low.x - drawn.x) * scale.x) / scale.x;
    // Left rounds down and right rounds up, so the part never loses a visible texel: at scale 16
    // an offset of 5.03 is 80.48 texels, cut at 80, which is 5 units.
    const float right = std::min(drawn.w, std::ceil(std::max(0.0f, high.x - drawn.x) * scale.x) / scale.x);
    // Both are distances below the top edge, where texel rows start: down reaches the part's upper
    // side, up its lower side.
    const float down = std::floor(std::max(0.0f, top - high.y) * scale.y) / scale.y;
    const float up = std::min(drawn.h, std::ceil(std::max(0.0f, top - low.y) * scale.y) / scale.y);
    // Nothing of the sprite is in view.
    if (!(right > left) || !(up > down)) {
        return drawn;
    }
    return {drawn.x + left, top - up, right - left, up - down};
}

bool SpriteTextureCache::Rasterise(const VectorSprite& sprite, Vec2 size, Vec2 scale, const Rect& part,
                                   Entry& entry) {
    entry.part = part;
    // A part 3 units wide at scale 10.5 takes 31.5 texels plus 4 of padding, rounded up to 36.
    const int width = static_cast<int>(std::ceil(part.w * scale.x + 2.0f * kPadPixels));
    const int height = static_cast<int>(std::ceil(part.h * scale.y + 2.0f * kPadPixels));
    if (width <= 0 || height <= 0 || width > largestSide_ || height > largestSide_) {
        return false;
    }
    // If no page can be made, entry is still untouched and the picture gets its own texture
    // instead.
    const bool shared = width <= kSharedSide && height <= kSharedSide && PlaceOnPage(width, height, entry);
    if (!shared) {
        entry.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (entry.texture == nullptr) {
            Log::Warning(std::string("Sprite picture could not be made (") + SDL_GetError() +
                         "); drawing its shapes");
            return false;
        }
        entry.id = kIdBit | nextId_++;
    }
    const float x = static_cast<float>(entry.x);
    const float y = static_cast<float>(entry.y);
    // Local (y up) to texels (y down), the drawn area inset by the pad.
    const float top = part.y + part.h;
    // The part's top edge lands kPadPixels below the picture's first row; x and y are 0 off a
    // page.
    const Affine2 toTexels{
        scale.x, 0, 0, -scale.y, x + kPadPixels - part.x * scale.x, y + kPadPixels + top * scale.y};
    translator_.TranslateSprite(sprite, size, toTexels,
                                {x, y, static_cast<float>(width), static_cast<float>(height)});

    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, entry.texture);
    // SDL_RenderClear wipes the whole target, which on a page would erase the neighbours.
    if (!shared) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
    }
    // Drawn over transparent black with ordinary blending, the texels come
    // out premultiplied.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SdlGeometry::Submit(renderer_, translator_.Output(), [](void*) { return nullptr; });
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(entry.texture, static_cast<SDL_BlendMode>(blendMode_));

    const float padX = kPadPixels / scale.x;
    const float padY = kPadPixels / scale.y;
    // Measured from the left and top, because the texels added by rounding up lie at the right and
    // bottom.
    entry.local = {part.x - padX, top + padY - static_cast<float>(height) / scale.y,
                   static_cast<float>(width) / scale.x, static_cast<float>(height) / scale.y};
    return true;
}

void SpriteTextureCache::NextFrame(const Rect& view) {
    view_ = view;
    ++frame_;
    if (frame_ % kSweepEvery != 0) {
        return;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Drop erases the entry, which invalidates its iterator, so the next one is taken first.
        auto next = std::next(it);
        if (frame_ - it->second.lastUsed > kUnusedFrames && it->second.layer != layer_) {
            Drop(it);
        }
        it = next;
    }
}

void SpriteTextureCache::BeginLayer() {
    // Marks from earlier layers stop matching. Entries start at 0 and layer_ at 1, so an unmarked
    // picture never matches.
    ++layer_;
    layering_ = true;
}

// A page goes with its last picture: its free corners are never handed out
// again, so a scene that changes fills new pages while the old ones empty.
void SpriteTextureCache::Drop(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
    const Entry& entry = it->second;
    if (entry.page < 0) {
        byId_.erase(entry.id);
        SDL_DestroyTexture(entry.texture);
    } else if (Page& page = pages_[static_cast<std::size_t>(entry.page)]; --page.pictures == 0) {
        byId_.erase(page.id);
        SDL_DestroyTexture(page.texture);
        // The slot is blanked, not removed, because entries refer to pages by index.
        page = Page{};
    }
    entries_.erase(it);
}

SDL_Texture* SpriteTextureCache::Texture(TextureId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

}  // namespace engine
