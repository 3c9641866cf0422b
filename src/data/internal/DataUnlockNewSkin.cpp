/*
 * Keeps the unlocked skin ids in memory and mirrors them to PlayerPrefs as JSON. Access goes
 * through Data(), which reads and checks the stored text on first use and then serves the cached
 * list. Reload only drops the cache and writes nothing.
 */
#include "data/internal/DataUnlockNewSkin.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"

using nlohmann::json;

void DataUnlockNewSkin::AddListSkin(int id) {
    Data().listShop.push_back(id);
    SaveDataUnlock();
}

const std::vector<int>& DataUnlockNewSkin::GetListSkin() {
    return Data().listShop;
}

void DataUnlockNewSkin::SaveDataUnlock() {
    engine::PlayerPrefs::SetString(kKey, ToJson(Data()));
    engine::PlayerPrefs::Save();
}

void DataUnlockNewSkin::Reload() {
    loaded_ = false;
    dataUnlock = {};
}

DataUnlock& DataUnlockNewSkin::Data() {
    if (loaded_) {
        return dataUnlock;
    }
    // Must be set before the save below: SaveDataUnlock calls Data() again, which would otherwise
    // load and save without end.
    loaded_ = true;
    dataUnlock = {};
    const std::string text = engine::PlayerPrefs::GetString(kKey);
    if (!text.empty() && !FromJson(text, dataUnlock)) {
        engine::Log::Error(
            std::string("Unlocked skin list under \"") + std::string(kKey) +
            "\" is not {\"listShop\":[ids]}; starting an empty list: " + engine::Log::Excerpt(text));
        dataUnlock = {};
    }
    // Runs after every first load, so an empty store also receives a valid empty list.
    SaveDataUnlock();
    return dataUnlock;
}

std::string DataUnlockNewSkin::ToJson(const DataUnlock& data) {
    return json{{"listShop", data.listShop}}.dump();
}

bool DataUnlockNewSkin::FromJson(std::string_view text, DataUnlock& out) {
    json document;
    // A true result from Parse means failure here.
    if (engine::JsonReader::Parse(text, document)) {
        return false;
    }
    if (!document.is_object() || !document.contains("listShop") || !document["listShop"].is_array()) {
        return false;
    }
    // Ids are gathered in a local, so `out` stays unchanged when a later id is refused.
    DataUnlock parsed;
    for (const json& id : document["listShop"]) {
        // One bad entry rejects the whole list: 3.5, "7" or 2147483648 each make the load fail.
        if (!id.is_number_integer() || id.get<long long>() < INT_MIN || id.get<long long>() > INT_MAX) {
            return false;
        }
        parsed.listShop.push_back(id.get<int>());
    }
    out = std::move(parsed);
    return true;
}
