/*
 * Builds the game's catalogue from the title-data documents and answers lookups in it. Cached is
 * the entry point: it calls Read when the documents have changed and shares one read-only result
 * between callers. Read goes through the documents one by one with the small helpers above it,
 * which turn missing or oddly typed members into empty texts and zeros, while a document that is
 * not JSON stops the load. The maxima of each range's rounds come last, because they join the
 * ranges with the targets read before.
 */
#include "service/game/GameTitleData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>
#include <stdexcept>

namespace
{
using nlohmann::json;

// The character goes in as unsigned char because tolower is undefined for the negative values a
// plain char may hold.
std::string Lower(std::string i_Text)
{
    std::transform(i_Text.begin(), i_Text.end(), i_Text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return i_Text;
}

std::string Text(const json& i_Object, const char* i_Key)
{
    auto found = i_Object.find(i_Key);
    return found != i_Object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The whole text must be a number: 12a, an empty text and a value too large for 64 bits all give
// 0, so a caller cannot tell them from a real 0.
int64_t ParseWhole(const std::string& i_Text)
{
    int64_t value = 0;
    const char* begin = i_Text.data();
    const char* end = begin + i_Text.size();
    // from_chars does not accept a leading plus sign, so it is stepped over first.
    if (begin != end && *begin == '+')
        ++begin;
    auto [last, error] = std::from_chars(begin, end, value);
    return error == std::errc() && last == end && begin != end ? value : 0;
}

// The documents may write a number as text or as a JSON integer, and both are read. A fraction
// such as 2.5 gives 0.
int64_t Int(const json& i_Object, const char* i_Key)
{
    auto found = i_Object.find(i_Key);
    if (found == i_Object.end())
        return 0;
    if (found->is_string())
        return ParseWhole(found->get<std::string>());
    if (found->is_number_integer())
        return found->get<int64_t>();
    return 0;
}

// The document of a key as JSON; nothing when the key is missing.
std::optional<json> Document(const ServiceContent& i_Content, const char* i_Key)
{
    auto found = i_Content.titleData.find(i_Key);
    if (found == i_Content.titleData.end())
        return std::nullopt;
    // Parsing without exceptions lets the error below name the key that is at fault.
    json parsed = json::parse(found->second, nullptr, false);
    if (parsed.is_discarded())
        throw std::runtime_error(std::string("title data ") + i_Key + " is not JSON");
    return parsed;
}

// The objects of an array document; null elements skipped.
std::vector<json> Elements(const ServiceContent& i_Content, const char* i_Key)
{
    // A missing document and one that is not an array both give an empty list, so the loops in
    // Read simply do not run and their defaults stay.
    std::vector<json> elements;
    std::optional<json> document = Document(i_Content, i_Key);
    if (!document || !document->is_array())
        return elements;
    for (json& element : *document)
        if (element.is_object())
            elements.push_back(std::move(element));
    return elements;
}

// With duplicate ids the first entry holds. The pointer leads into the list, so it is valid only
// as long as the title data that owns it.
template <typename T>
const T* FindById(const std::vector<T>& i_List, const std::string& i_Id)
{
    for (const T& entry : i_List)
        if (entry.id == i_Id)
            return &entry;
    return nullptr;
}

// "Rar01" .. "Rar09", then "Rar10" on: the k-th part of a crate's chance text, named as the
// title data names its rarities.
std::string RarityId(int i_Index)
{
    return i_Index < 10 ? "Rar0" + std::to_string(i_Index) : "Rar" + std::to_string(i_Index);
}
}

// Letter case does not matter, and an unknown or empty text becomes None, which goals treat as all
// categories.
GameCategory::Value GameCategory::FromText(const std::string& i_Text)
{
    const std::string lower = Lower(i_Text);
    if (lower == "iron")
        return Iron;
    if (lower == "acog")
        return Acog;
    if (lower == "tele")
        return Tele;
    if (lower == "all")
        return All;
    return None;
}

const char* GameCategory::Name(Value i_Category)
{
    switch (i_Category)
    {
    case Iron: return "Iron";
    case Acog: return "Acog";
    case Tele: return "Tele";
    case All: return "All";
    default: return "None";
    }
}

// Fills a local object and returns it only when complete, so an exception on the way leaves no
// half-read catalogue with the caller.
GameTitleData GameTitleData::Read(const ServiceContent& i_Content)
{
    GameTitleData data;
    // Grows in step with data.ranges: entry i names the target set of range i, which the last loop
    // relies on.
    std::vector<std::string> targetSets; // by range
    for (const json& e : Elements(i_Content, "Scenario"))
    {
        targetSets.push_back(Text(e, "targetset"));
        GameRange range;
        range.id = Text(e, "id");
        range.bet = Int(e, "bet");
        range.prize = Int(e, "prize");
        range.xpWin = Int(e, "win_xp");
        range.xpLose = Int(e, "lose_xp");
        range.xpDraw = Int(e, "pareggio_xp");
        range.entryLevel = Int(e, "level");
        // The flag may be a number or the word true. Int gives 0 for the word, hence the second
        // test.
        range.training = Int(e, "training") > 0 || Lower(Text(e, "training")) == "true";
        range.category = GameCategory::FromText(Text(e, "weaponscat"));
        data.ranges.push_back(std::move(range));
    }
    // These are the front parts of the member names, as in precisiontotstep. Their order must
    // match the steps of OwnedWeapon, because the crate code compares the two arrays index by
    // index.
    const char* statNames[5] = {"precision", "range", "zoom", "reliability", "time"};
    for (const json& e : Elements(i_Content, "Weapons"))
    {
        GameWeapon weapon;
        weapon.id = Text(e, "id");
        weapon.category = GameCategory::FromText(Text(e, "category"));
        weapon.rarity = Text(e, "rarity");
        weapon.maintenance = Int(e, "maintenance");
        weapon.repairCoins = Int(e, "coinsfullrecharge");
        weapon.repairBucks = Int(e, "bucksfullrecharge");
        weapon.basic = Int(e, "basicweapon") > 0;
        for (int s = 0; s < 5; ++s)
        {
            const std::string name = statNames[s];
            weapon.totalSteps[s] = Int(e, (name + "totstep").c_str());
            // The fifth stat, time, has a step count but no record table, so it has no first and
            // last record.
            if (s < 4)
            {
                weapon.minIds[s] = Text(e, (name + "min").c_str());
                weapon.maxIds[s] = Text(e, (name + "max").c_str());
            }
        }
        data.weapons.push_back(std::move(weapon));
    }
    const char* statKeys[4] = {"WeaponPrecision", "WeaponRange", "WeaponZoom", "WeaponReliability"};
    // The rows keep the document's order, since StatRecordId finds a step by counting positions
    // from the first record.
    for (int s = 0; s < 4; ++s)
        for (const json& e : Elements(i_Content, statKeys[s]))
            data.statRecords[s].push_back(Text(e, "id"));
    for (const json& e : Elements(i_Content, "Crate"))
    {
        GameCrate crate;
        crate.id = Text(e, "id");
        crate.coins = Int(e, "coins");
        crate.bucks = Int(e, "bucks");
        crate.weaponChance = Int(e, "chanceweapon");
        crate.minWeaponChance = Int(e, "minchanceweapon");
        crate.upgradeChance = Int(e, "chanceupgrade");
        crate.rechargeChance = Int(e, "chancerecharge");
        crate.fullRechargeChance = Int(e, "chancefullrecharge");
        // Parts "shown;real" separated by "-", one per rarity in rarity order.
        const std::string chances = Text(e, "raritychance");
        // For 10;20-5;0 the first part is 10;20 and gives Rar01 a chance of 20; the next start is
        // 6, and 5;0 gives Rar02 a chance of 0.
        size_t start = 0;
        for (int k = 1; start <= chances.size() && !chances.empty(); ++k)
        {
            size_t end = chances.find('-', start);
            const std::string part = chances.substr(start, end == std::string::npos ? std::string::npos : end - start);
            const size_t split = part.find(';');
            // A part without a semicolon gets 0 but still takes its place, so the parts after it
            // keep their rarity numbers.
            const int64_t real = split == std::string::npos ? 0 : ParseWhole(part.substr(split + 1));
            crate.rarityChances.emplace_back(RarityId(k), real);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        data.crates.push_back(std::move(crate));
    }
    // This list and the similar ones below fill members by position, so their order has to follow
    // the declaration of each struct.
    for (const json& e : Elements(i_Content, "Ads"))
        data.ads.push_back({Text(e, "id"), Int(e, "sequence"), Int(e, "frequency"), Int(e, "reward")});
    for (const json& e : Elements(i_Content, "DailyBonus"))
        data.dailyBonus.push_back({Text(e, "id"), Text(e, "type"), Int(e, "quantity"), Text(e, "crateid")});
    for (const json& e : Elements(i_Content, "DailyBonus_extra"))
    {
        const int64_t spin = Int(e, "numerospin");
        if (data.dailyBonusExtra.contains(spin))
            continue; // the first entry of a spin number holds
        // The entry is created even if no bonus follows, so a later element with the same spin
        // number is still skipped.
        std::vector<std::string>& ids = data.dailyBonusExtra[spin];
        // Reads bonus01_id to bonus08_id. Empty ones are left out, so a position in the list is
        // not necessarily the bonus number.
        for (int b = 1; b <= 8; ++b)
        {
            const std::string key = "bonus0" + std::to_string(b) + "_id";
            if (std::string id = Text(e, key.c_str()); !id.empty())
                ids.push_back(id);
        }
    }
    for (const json& e : Elements(i_Content, "CreditShop2"))
    {
        // Every currency text that begins with coin, in any letter case, sets the flag; any other
        // text leaves it false.
        const std::string currency = Lower(Text(e, "currency_type"));
        data.creditShop.push_back({Text(e, "id"), Int(e, "quantity"), currency.rfind("coin", 0) == 0, Int(e, "pricevalue")});
    }
    for (const json& e : Elements(i_Content, "Achievements"))
        data.achievements.push_back({Text(e, "id"), Text(e, "category"), GameCategory::FromText(Text(e, "weaponcat")), Int(e, "params1"),
                                     Int(e, "quantity"), Int(e, "rewardcoins"), Int(e, "rewardbucks")});
    for (const json& e : Elements(i_Content, "PlayerLevel"))
        data.levels.push_back({Int(e, "level"), Int(e, "xp"), Int(e, "coins"), Int(e, "bucks")});
    // With several elements, the last one sets both values.
    for (const json& e : Elements(i_Content, "FreeCoins"))
    {
        data.freeCoinsQuantity = Int(e, "quantity");
        data.freeCoinsSeconds = Int(e, "time");
    }
    if (std::optional<json> version = Document(i_Content, "ClientVersion"); version && version->is_object())
    {
        data.minAndroidVersion = Text(*version, "android");
        data.minIOSVersion = Text(*version, "ios");
    }
    std::map<std::string, double> targetMaxima;
    for (const json& e : Elements(i_Content, "Target"))
    {
        // A zone counts only with both its colour and its points, as the client reads it.
        std::optional<int64_t> best;
        for (int n = 1; n <= 10; ++n)
        {
            const std::string zone = "zone" + std::to_string(n);
            if (e.contains(zone + "color") && e.contains(zone + "point"))
                best = std::max(best.value_or(0), Int(e, (zone + "point").c_str()));
        }
        // The mask's blue channel adds at most 0.99 of a point on a target with decimals.
        const double most = static_cast<double>(best.value_or(0)) + (Int(e, "decimalpoints") > 0 ? 0.99 : 0.0);
        // emplace keeps the first target when an id appears twice.
        targetMaxima.emplace(Text(e, "id"), most);
        // The overall maximum uses whole points only, without the 0.99 for decimals.
        data.maxTargetPoints = std::max(data.maxTargetPoints, static_cast<double>(best.value_or(0)));
    }
    for (size_t i = 0; i < data.ranges.size(); ++i)
    {
        // The target set is tolerant, as the client reads it: a missing key or member places
        // nothing, a null placement is skipped.
        std::optional<json> set = targetSets[i].empty() ? std::nullopt : Document(i_Content, targetSets[i].c_str());
        if (!set || !set->is_object() || !set->contains("targets") || !(*set)["targets"].is_array())
            continue;
        for (const json& placement : (*set)["targets"])
            if (placement.is_object())
            {
                auto target = targetMaxima.find(Text(placement, "targetid"));
                // A target id that is not known still adds a round, with a maximum of 0, so the
                // rounds after it keep their positions.
                data.ranges[i].roundMaxima.push_back(target == targetMaxima.end() ? 0.0 : target->second);
            }
    }
    return data;
}

const GameRange* GameTitleData::FindRange(const std::string& i_Id) const { return FindById(ranges, i_Id); }
const GameWeapon* GameTitleData::FindWeapon(const std::string& i_Id) const { return FindById(weapons, i_Id); }
const GameCrate* GameTitleData::FindCrate(const std::string& i_Id) const { return FindById(crates, i_Id); }
const GameAds* GameTitleData::FindAds(const std::string& i_Id) const { return FindById(ads, i_Id); }
const GameBonusSlot* GameTitleData::FindBonusSlot(const std::string& i_Id) const { return FindById(dailyBonus, i_Id); }
const GameCreditEntry* GameTitleData::FindCreditEntry(const std::string& i_Id) const { return FindById(creditShop, i_Id); }
const GameAchievement* GameTitleData::FindAchievement(const std::string& i_Id) const { return FindById(achievements, i_Id); }

const GameLevel* GameTitleData::FindLevel(int64_t i_Level) const
{
    for (const GameLevel& level : levels)
        if (level.level == i_Level)
            return &level;
    return nullptr;
}

// The answer of 1 for a level outside the table is what AddExperience counts on when it turns the
// remaining points straight into levels.
int64_t GameTitleData::LevelXp(int64_t i_Level) const
{
    const GameLevel* level = FindLevel(i_Level);
    return level ? level->xp : 1;
}

// Compares every row, so the table need not be sorted. Without rows the answer is 1, the level a
// new LevelProgress starts from.
int64_t GameTitleData::maxLevel() const
{
    int64_t best = 1;
    for (const GameLevel& level : levels)
        best = std::max(best, level.level);
    return best;
}

// Counts i_Step records on from the weapon's first one and stops at its last. With the first at
// position 2 and the last at 5, step 2 gives position 4, step 9 gives 5 and a negative step gives
// 2. The stat time has no records and gives an empty text.
std::string GameTitleData::StatRecordId(const GameWeapon& i_Weapon, int i_Stat, int64_t i_Step) const
{
    if (i_Stat < 0 || i_Stat >= 4)
        return "";
    const std::vector<std::string>& records = statRecords[i_Stat];
    auto position = [&](const std::string& i_Id) -> int64_t {
        // A missing id becomes -1, and the range check at the end turns a final index of -1 into
        // an empty text instead of reading outside the list.
        auto found = std::find(records.begin(), records.end(), i_Id);
        return found == records.end() ? -1 : found - records.begin();
    };
    const int64_t first = position(i_Weapon.minIds[i_Stat]);
    const int64_t last = position(i_Weapon.maxIds[i_Stat]);
    const int64_t at = first + i_Step;
    const int64_t index = at < first ? first : (at < last ? at : last);
    return index >= 0 && index < static_cast<int64_t>(records.size()) ? records[static_cast<size_t>(index)] : "";
}

// Callers share one immutable object. Replacing s_Data does not disturb a call still holding the
// earlier one, which is freed when its last holder lets go.
std::shared_ptr<const GameTitleData> GameTitleData::Cached(const ServiceContent& i_Content)
{
    static std::mutex s_Mutex;
    static std::map<std::string, std::string> s_Source;
    static uint64_t s_LoadNumber = 0;
    static std::shared_ptr<const GameTitleData> s_Data;
    // Held during Read as well, so calls that arrive while new content is loading wait for it
    // instead of parsing it a second time.
    std::lock_guard lock(s_Mutex);
    // Every call asks: the documents are compared only for content of another load.
    if (s_Data && i_Content.loadNumber != 0 && i_Content.loadNumber == s_LoadNumber)
        return s_Data;
    // A new load with the same documents keeps the present object. If Read throws, neither the
    // data nor its source has been replaced, so the next call tries again.
    if (!s_Data || s_Source != i_Content.titleData)
    {
        s_Data = std::make_shared<const GameTitleData>(Read(i_Content));
        s_Source = i_Content.titleData;
    }
    // Also noted when the documents were equal, so the next call for this load skips the
    // comparison. Content with load number 0 is compared every time.
    s_LoadNumber = i_Content.loadNumber;
    return s_Data;
}
