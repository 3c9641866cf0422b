#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/BuildToilet.h"

// The toilet-build catalog, and the stored unlocks of its stages under
// "BuildToilet_" + toilet + "_" + stage.
class BuildToiletDataSO {
public:
    static constexpr std::string_view _Prefix = "BuildToilet_";
    static constexpr const char* kFile = "catalogs/build_toilet.json";

    BuildToiletDataSO() = default;
    explicit BuildToiletDataSO(std::vector<BuildToilet> listbuildToilet)
        : listbuildToilet(std::move(listbuildToilet)) {}

    // Never null: a missing or refused file is logged and gives an empty catalog.
    static std::unique_ptr<BuildToiletDataSO> LoadFile(const std::filesystem::path& file);

    // The stages of the first toilet numbered `_index`; null, with an error, when none.
    const std::vector<Build>* GetBuild(int _index) const;
    // The value stored for stage `buildIndex` of toilet `index`; 0 = locked.
    static int IsUnlocked(int buildIndex, int index);
    static void Unlock(int buildIndex, int index, int indexBuild);
    static std::string StageKey(int buildIndex, int index);

    const std::vector<BuildToilet>& ListBuildToilet() const { return listbuildToilet; }

private:
    std::vector<BuildToilet> listbuildToilet;
};
