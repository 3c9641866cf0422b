/*
 * Turns catalog JSON text into typed lists and stops at the first broken rule. Each public parse
 * call passes its reader to the Parse template, which parses the document, runs the reader and
 * turns a thrown Refusal into the error text. The readers work from the root down and carry the
 * JSON path along, so a refusal can name the node at fault. Field shapes and types are checked
 * while reading, and rules that span several items afterwards. Results are built in locals and
 * returned at the very end, so a refusal exposes no partial catalog.
 */
#include "data/CatalogParser.h"

#include <climits>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "data/Constants.h"
#include "engine/json/JsonReader.h"

using nlohmann::json;

namespace {

// A refusal on its way up to the parse entry point, which turns it into text.
struct Refusal {
    std::string path;
    std::string reason;
};

// Being noreturn lets functions that return a value, such as EnumAt and ReadDailyReward, end in a
// refusal without a return statement after it.
[[noreturn]] void Refuse(std::string path, std::string reason) {
    throw Refusal{std::move(path), std::move(reason)};
}

// The root's path is the empty string, so joining gives "/listReward" at the top and
// "/listReward/0/index" further down.
std::string At(const std::string& path, std::string_view key) {
    return path + "/" + std::string(key);
}
std::string At(const std::string& path, std::size_t index) {
    return path + "/" + std::to_string(index);
}

// ---- [SECTION] typed reads -------------------------------------------------------

void ExpectObject(const json& node, const std::string& path, std::initializer_list<const char*> allowed) {
    if (!node.is_object()) {
        // The empty root path is shown as "/" here, since an empty path would leave a gap in the
        // message.
        Refuse(path.empty() ? "/" : path, "expected an object");
    }
    // Unknown keys are refused so that a misspelt optional field is reported instead of silently
    // taking its default. A "comment" key is accepted in every object checked here.
    for (const auto& [key, value] : node.items()) {
        bool known = false;
        for (const char* name : allowed) {
            known = known || key == name;
        }
        if (!known && key != "comment") {
            Refuse(At(path, key), "unknown field");
        }
    }
}

// The result refers into node, so the document must outlive it. Testing for the key first turns
// its absence into a Refusal with a path, where at() alone would throw a json exception without
// one.
const json& Member(const json& node, const std::string& path, const char* key) {
    if (!node.contains(key)) {
        Refuse(At(path, key), "missing");
    }
    return node.at(key);
}

const json& ArrayAt(const json& node, const std::string& path, const char* key) {
    const json& value = Member(node, path, key);
    if (!value.is_array()) {
        Refuse(At(path, key), "expected a list");
    }
    return value;
}

// The fallback stands in for an absent key only. A key that is present with null, a text or a
// fraction is refused even when the field is optional.
int IntAt(const json& node, const std::string& path, const char* key, int fallback, bool required) {
    if (!node.contains(key)) {
        if (required) {
            Refuse(At(path, key), "missing");
        }
        return fallback;
    }
    const json& value = node.at(key);
    // The type test comes first because get() would throw on a text. The range is tested in long
    // long, before narrowing: 3000000000 is refused instead of being cut down to some other int.
    if (!value.is_number_integer() || value.get<long long>() < INT_MIN || value.get<long long>() > INT_MAX) {
        Refuse(At(path, key), "expected a whole number");
    }
    return value.get<int>();
}

// For an optional field, an absent key and a written "" both come back as an empty string. A
// required field may still be empty, so a caller that needs content must check for it, as
// ReadShopItem does for the name.
std::string TextAt(const json& node, const std::string& path, const char* key, bool required) {
    if (!node.contains(key)) {
        if (required) {
            Refuse(At(path, key), "missing");
        }
        return {};
    }
    if (!node.at(key).is_string()) {
        Refuse(At(path, key), "expected a text");
    }
    return node.at(key).get<std::string>();
}

template <typename E>
E EnumAt(const json& node, const std::string& path, const char* key,
         std::initializer_list<std::pair<const char*, E>> values, E fallback, bool required) {
    const std::string name = TextAt(node, path, key, required);
    // Only an optional field takes the fallback. A required "" goes on to the loop, matches no
    // name and is refused.
    if (name.empty() && !required) {
        return fallback;
    }
    std::string names;
    for (const auto& [valueName, value] : values) {
        if (name == valueName) {
            return value;
        }
        // Collects the accepted names while searching, so a failed search ends with a full list
        // such as "MEN, GIRL" for the message.
        names += names.empty() ? "" : ", ";
        names += valueName;
    }
    Refuse(At(path, key), "\"" + name + "\" is not one of " + names);
}

// The MEN fallback matters only for daily rewards, where the field is optional; shop items pass
// required as true.
ItemGenderType GenderAt(const json& node, const std::string& path, bool required) {
    return EnumAt<ItemGenderType>(node, path, "genderType",
                                  {{"MEN", ItemGenderType::MEN}, {"GIRL", ItemGenderType::GIRL}},
                                  ItemGenderType::MEN, required);
}

// Plain decimal digits without sign or leading zeros, within an int.
bool IsPrice(const std::string& text) {
    // Nine digits is the longest length at which every value fits an int: 999999999 is below
    // 2147483647, while ten digits may not be. "0" passes, "007" does not.
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

json ParseDocument(std::string_view text) {
    json document;
    // The error object tests true on failure. Passing its path and reason on as a Refusal gives
    // syntax errors the same message format as content errors.
    if (const engine::JsonReader::Error error = engine::JsonReader::Parse(text, document)) {
        Refuse(error.path, error.reason);
    }
    return document;
}

// ---- [SECTION] shop ----------------------------------------------------------------

ShopData ReadShopItem(const json& node, const std::string& path) {
    // A new shop field has to be added to this list as well as read below, or every catalog that
    // uses it is refused.
    ExpectObject(node, path, {"id", "name", "sprite", "genderType", "unlockSkinType", "numberUnlockCoin"});
    ShopData item;
    item.id = IntAt(node, path, "id", 0, true);
    item.name = TextAt(node, path, "name", true);
    item.sprite = TextAt(node, path, "sprite", false);
    item.genderType = GenderAt(node, path, true);
    item.unlockSkinType = EnumAt<UnlockSkinType>(node, path, "unlockSkinType",
                                                 {{"NONE", UnlockSkinType::NONE},
                                                  {"REWARD", UnlockSkinType::REWARD},
                                                  {"SPIN", UnlockSkinType::SPIN},
                                                  {"COIN", UnlockSkinType::COIN},
                                                  {"VIDEO", UnlockSkinType::VIDEO}},
                                                 UnlockSkinType::NONE, true);
    item.numberUnlockCoin = TextAt(node, path, "numberUnlockCoin", false);
    // An absent or empty price becomes "0" before the IsPrice check, so every accepted item
    // carries a digit string, including items that are not sold for coins.
    if (item.numberUnlockCoin.empty()) {
        item.numberUnlockCoin = "0";
    }
    if (item.name.empty()) {
        Refuse(At(path, "name"), "must not be empty");
    }
    if (!IsPrice(item.numberUnlockCoin)) {
        Refuse(At(path, "numberUnlockCoin"),
               "\"" + item.numberUnlockCoin + "\" is not a price in plain decimal digits");
    }
    return item;
}

std::vector<ShopData> ReadShopList(const json& list, const std::string& path) {
    // Checked here because ReadShop fetches the lists with Member, which does not look at their
    // type.
    if (!list.is_array()) {
        Refuse(path, "expected a list");
    }
    std::vector<ShopData> items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        ShopData item = ReadShopItem(list[i], At(path, i));
        // Ids must run 1, 2, 3 and so on, so the item at position 4 has id 5. This rules out
        // duplicates and gaps, and makes id - 1 a valid index into the list. Inserting an item in
        // the middle therefore means renumbering all that follow.
        if (item.id != static_cast<int>(i) + 1) {
            Refuse(At(At(path, i), "id"),
                   "expected " + std::to_string(i + 1) + " (the position in the list + 1)");
        }
        items.push_back(std::move(item));
    }
    return items;
}

void ExpectDefault(const std::vector<ShopData>& items, const std::string& path, std::size_t position,
                   ItemGenderType gender, const char* what) {
    // The size is tested before the item is indexed, so a list that is too short is refused with
    // the position it lacks.
    if (items.size() <= position) {
        Refuse(path, std::string("needs ") + what + " at position " + std::to_string(position));
    }
    const ShopData& item = items[position];
    if (item.genderType != gender || item.unlockSkinType != UnlockSkinType::NONE) {
        Refuse(At(path, position), std::string("must be ") + what + " (unlockSkinType NONE)");
    }
}

// Positions 0 and 1 hold the defaults, that is ids 1 and 2. The unlockable skins may be mixed with
// further NONE items after them.
void CheckSkins(const std::vector<ShopData>& skins, const std::string& path) {
    ExpectDefault(skins, path, 0, ItemGenderType::MEN, "the man's default skin");
    ExpectDefault(skins, path, 1, ItemGenderType::GIRL, "the girl's default skin");
    int offered = 0;
    for (std::size_t i = 0; i < skins.size(); ++i) {
        // Skipped items do not advance offered, so the alternation counts unlockable skins only.
        // For NONE, NONE, COIN, NONE, VIDEO, the COIN skin is offer 0 and must be MEN, and the
        // VIDEO skin is offer 1 and must be GIRL.
        if (skins[i].unlockSkinType == UnlockSkinType::NONE) {
            continue;
        }
        // The unlock popups read even offers as the man's and odd as the girl's.
        const ItemGenderType expected = offered % 2 == 0 ? ItemGenderType::MEN : ItemGenderType::GIRL;
        if (skins[i].genderType != expected) {
            Refuse(At(At(path, i), "genderType"), "unlockable skins must alternate man and girl, man first");
        }
        ++offered;
    }
    // The total is 18, so together with the alternation an accepted list has nine unlockable skins
    // for each gender.
    if (offered != Constants::TOTAL_SKIN_SHOP) {
        Refuse(path, "expected " + std::to_string(Constants::TOTAL_SKIN_SHOP) + " unlockable skins, found " +
                         std::to_string(offered));
    }
}

// The default toilets sit at positions 2 and 3, that is ids 3 and 4, unlike the skins. The
// unlockable ones may come in any order, as only the totals per gender are compared.
void CheckToilets(const std::vector<ShopData>& toilets, const std::string& path) {
    ExpectDefault(toilets, path, 2, ItemGenderType::MEN, "the man's default toilet");
    ExpectDefault(toilets, path, 3, ItemGenderType::GIRL, "the girl's default toilet");
    int men = 0;
    int girl = 0;
    for (const ShopData& item : toilets) {
        if (item.unlockSkinType != UnlockSkinType::NONE) {
            // The conditional yields the counter itself, not a copy, so the increment lands on men
            // or girl.
            ++(item.genderType == ItemGenderType::MEN ? men : girl);
        }
    }
    if (men != Constants::TOTAL_TOILET_MEN_SHOP || girl != Constants::TOTAL_TOILET_GIRL_SHOP) {
        Refuse(path, "expected " + std::to_string(Constants::TOTAL_TOILET_MEN_SHOP) +
                         " unlockable men's and " + std::to_string(Constants::TOTAL_TOILET_GIRL_SHOP) +
                         " girls' toilets, found " + std::to_string(men) + " and " + std::to_string(girl));
    }
}

CatalogParser::ShopMap ReadShop(const json& document) {
    ExpectObject(document, "", {"shopData"});
    const json& shopData = Member(document, "", "shopData");
    ExpectObject(shopData, "/shopData", {"SKIN", "TOILET"});
    CatalogParser::ShopMap map;
    // Member makes both keys mandatory, so an accepted map holds both equipment types. Both lists
    // are read in full before the cross-item checks, which can then rely on each id matching its
    // position.
    map[EquipmentType::SKIN] = ReadShopList(Member(shopData, "/shopData", "SKIN"), "/shopData/SKIN");
    map[EquipmentType::TOILET] = ReadShopList(Member(shopData, "/shopData", "TOILET"), "/shopData/TOILET");
    CheckSkins(map[EquipmentType::SKIN], "/shopData/SKIN");
    CheckToilets(map[EquipmentType::TOILET], "/shopData/TOILET");
    return map;
}

// ---- [SECTION] daily reward -----------------------------------------------------------

constexpr int kDailySet = 1;
// The refusal text in ReadDailyReward spells out the 7 and the set number, so change it together
// with these constants.
constexpr std::size_t kDaysPerSet = 7;

Reward ReadReward(const json& node, const std::string& path) {
    ExpectObject(node, path, {"cost", "rewardType", "genderType", "id", "nameReward", "sprite"});
    Reward reward;
    reward.cost = IntAt(node, path, "cost", 0, true);
    reward.rewardType = EnumAt<RewardType>(
        node, path, "rewardType",
        {{"Coin", RewardType::Coin}, {"Skin", RewardType::Skin}, {"Gift", RewardType::Gift}},
        RewardType::Coin, true);
    // Gender, id, name and sprite are optional, because a Coin or Gift day can do without them.
    // They default to MEN, 0 and empty texts.
    reward.genderType = GenderAt(node, path, false);
    reward.id = IntAt(node, path, "id", 0, false);
    reward.nameReward = TextAt(node, path, "nameReward", false);
    reward.sprite = TextAt(node, path, "sprite", false);
    if (reward.cost < 0) {
        Refuse(At(path, "cost"), "must not be negative");
    }
    // An omitted id reads as 0, so this test also catches a Skin day that leaves it out. The id is
    // not compared with the shop catalog, which is parsed separately.
    if (reward.rewardType == RewardType::Skin && (reward.id < 1 || reward.nameReward.empty())) {
        Refuse(path, "a Skin day needs the skin's shop id (1 or more) and its nameReward");
    }
    return reward;
}

std::vector<RewardData> ReadDailyReward(const json& document) {
    ExpectObject(document, "", {"listReward"});
    const json& list = ArrayAt(document, "", "listReward");
    std::vector<RewardData> sets;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = At("/listReward", i);
        ExpectObject(list[i], path, {"index", "rewards"});
        RewardData set;
        set.index = IntAt(list[i], path, "index", 0, true);
        const json& rewards = ArrayAt(list[i], path, "rewards");
        for (std::size_t day = 0; day < rewards.size(); ++day) {
            set.rewards.push_back(ReadReward(rewards[day], At(At(path, "rewards"), day)));
        }
        sets.push_back(std::move(set));
    }
    // Runs after every set has been read, so a malformed entry in any set refuses the catalog. The
    // first set with index 1 decides, the same one a look-up by index finds. Other sets may hold
    // any number of days, and the whole list is returned, not just this set.
    for (const RewardData& set : sets) {
        if (set.index == kDailySet) {
            if (set.rewards.size() != kDaysPerSet) {
                Refuse("/listReward", "set 1 must hold 7 days, found " + std::to_string(set.rewards.size()));
            }
            return sets;
        }
    }
    Refuse("/listReward", "no set with index 1 (the set every screen asks for)");
}

// ---- [SECTION] toilet build ------------------------------------------------------------

std::vector<BuildToilet> ReadBuildToilet(const json& document) {
    ExpectObject(document, "", {"listbuildToilet"});
    const json& list = ArrayAt(document, "", "listbuildToilet");
    std::vector<BuildToilet> toilets;
    std::set<int> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = At("/listbuildToilet", i);
        ExpectObject(list[i], path, {"index", "builds"});
        BuildToilet toilet;
        toilet.index = IntAt(list[i], path, "index", 0, true);
        // insert() reports false for a number already present. Look-ups return the first match, so
        // a second toilet with the same index could never be reached.
        if (!seen.insert(toilet.index).second) {
            Refuse(At(path, "index"), "index " + std::to_string(toilet.index) + " is used twice");
        }
        const json& builds = ArrayAt(list[i], path, "builds");
        // Guarantees that every toilet from an accepted catalog has a stage 0.
        if (builds.empty()) {
            Refuse(At(path, "builds"), "needs at least one stage");
        }
        for (std::size_t stage = 0; stage < builds.size(); ++stage) {
            const std::string stagePath = At(At(path, "builds"), stage);
            ExpectObject(builds[stage], stagePath, {"cost", "sprite"});
            // The braces fill Build in its declared order, cost then sprite, so reordering its
            // fields would break this line. An omitted cost becomes 0, while the sprite key must
            // be present.
            toilet.builds.push_back({IntAt(builds[stage], stagePath, "cost", 0, false),
                                     TextAt(builds[stage], stagePath, "sprite", true)});
        }
        toilets.push_back(std::move(toilet));
    }
    return toilets;
}

// The return type is taken from the reader through decltype, which never runs it, so one template
// serves all three catalogs.
template <typename Read>
auto Parse(std::string_view text, const std::string& source, std::string& error, Read read)
    -> std::optional<decltype(read(json()))> {
    try {
        // The parsed document is a temporary that lives until read returns. Readers may hold
        // references into it while working, but must return values that own their data.
        return read(ParseDocument(text));
    } catch (const Refusal& refusal) {
        error = source + ": " + refusal.path + ": " + refusal.reason;
    } catch (const json::exception& failure) {
        error = source + ": " + failure.what();
    }
    return std::nullopt;
}

}  // namespace

// Binary mode keeps the bytes as they are on disk, with no newline translation. An empty file that
// opens gives an empty string, not nullopt, and is left for the parser to judge.
std::optional<std::string> CatalogParser::ReadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open the file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The source is used only as the label in front of an error message; nothing is opened here. The
// error text is written on refusal and left untouched on success.
std::optional<CatalogParser::ShopMap> CatalogParser::ParseShop(std::string_view text,
                                                               const std::string& source,
                                                               std::string& error) {
    return Parse(text, source, error, ReadShop);
}

std::optional<std::vector<RewardData>> CatalogParser::ParseDailyReward(std::string_view text,
                                                                       const std::string& source,
                                                                       std::string& error) {
    return Parse(text, source, error, ReadDailyReward);
}

std::optional<std::vector<BuildToilet>> CatalogParser::ParseBuildToilet(std::string_view text,
                                                                        const std::string& source,
                                                                        std::string& error) {
    return Parse(text, source, error, ReadBuildToilet);
}
