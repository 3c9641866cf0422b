/*
 * Loads the toilet-build catalog through CatalogParser, finds one toilet's stages by its index
 * field, and stores a number per stage in PlayerPrefs. The two halves are independent: the unlock
 * calls are static and never consult the loaded list, so they accept any pair of numbers.
 */
#include "data/BuildToiletDataSO.h"

#include "data/CatalogParser.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"

std::unique_ptr<BuildToiletDataSO> BuildToiletDataSO::LoadFile(const std::filesystem::path& file) {
    std::string error;
    std::optional<std::vector<BuildToilet>> toilets;
    if (std::optional<std::string> text = CatalogParser::ReadFile(file, error)) {
        toilets = CatalogParser::ParseBuildToilet(*text, file.string(), error);
    }
    if (!toilets) {
        engine::Log::Error("Toilet build catalog refused, nothing can be built: " + error);
        return std::make_unique<BuildToiletDataSO>();
    }
    return std::make_unique<BuildToiletDataSO>(std::move(*toilets));
}

const std::vector<Build>* BuildToiletDataSO::GetBuild(int _index) const {
    for (const BuildToilet& toilet : listbuildToilet) {
        if (toilet.index == _index) {
            // Points into listbuildToilet, so it is valid only as long as this object lives.
            return &toilet.builds;
        }
    }
    engine::Log::Error("Build toilet " + std::to_string(_index) + " is not in the catalog");
    return nullptr;
}

// The key puts the toilet first, the reverse of the parameters: StageKey(2, 1) gives
// "BuildToilet_1_2". Changing the format would orphan values already stored.
std::string BuildToiletDataSO::StageKey(int buildIndex, int index) {
    return std::string(_Prefix) + std::to_string(index) + "_" + std::to_string(buildIndex);
}

int BuildToiletDataSO::IsUnlocked(int buildIndex, int index) {
    return engine::PlayerPrefs::GetInt(StageKey(buildIndex, index), 0);
}

void BuildToiletDataSO::Unlock(int buildIndex, int index, int indexBuild) {
    engine::PlayerPrefs::SetInt(StageKey(buildIndex, index), indexBuild);
}
