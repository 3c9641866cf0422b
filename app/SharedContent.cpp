/*
 * Builds one fully loaded set of game content from a folder. Load is the way in, and the private
 * constructor does the reading in a fixed order: component registration first, then settings and
 * catalogs, then the atlas, the template store and the key list. Registration, settings, the
 * skeleton root and the catalogs go through static calls, so this object does not hold them.
 */
#include "SharedContent.h"

#include "GameRegistry.h"

#include "KorbaltFoundation/settings/KorbaltAppSettings.h"
#include "data/GameCatalogs.h"
#include "engine/anim/SkeletonContentCache.h"
#include "engine/assets/AddressableStore.h"
#include "engine/assets/ResourceStore.h"
#include "engine/render/SpriteAtlas.h"
#include "gameplay/LevelValidator.h"

std::unique_ptr<SharedContent> SharedContent::Load(const std::filesystem::path& contentDir) {
    // Plain new, because make_unique cannot reach the private constructor.
    return std::unique_ptr<SharedContent>(new SharedContent(contentDir));
}

SharedContent::SharedContent(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {
    // Templates name the game's components and layers.
    GameRegistry::RegisterAll();
    KorbaltFoundation::KorbaltAppSettings::Load(contentDir_);
    engine::SkeletonContentCache::SetContentRoot(contentDir_);
    GameCatalogs::LoadAll(contentDir_);
    atlas_ = std::make_unique<engine::SpriteAtlas>();
    atlas_->LoadDirectory((contentDir_ / "sprites").string());
    resources_ = std::make_unique<engine::ResourceStore>(contentDir_);
    // Set before the catalog below is built on this store.
    resources_->Library().SetContentCheck(&LevelValidator::ContentCheck);
    // Shared sessions are headless: every load completes in the next frame.
    resources_->SetWaitForLoads(true);
    // Needed only while the keys are copied out; catalogKeys_ holds its own strings after it is
    // gone.
    const engine::AddressableStore catalog(*resources_);
    for (int i = 0; i < catalog.Count(); ++i) catalogKeys_.push_back(catalog.KeyOf(i));
}

// Defined here, where SpriteAtlas and ResourceStore are complete types; the header only declares
// them, and unique_ptr needs the full type to delete one.
SharedContent::~SharedContent() = default;
