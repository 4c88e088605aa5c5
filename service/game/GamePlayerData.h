#pragma once
#include "service/PlayerStore.h"
#include "service/game/GameTitleData.h"

#include <nlohmann/json.hpp>

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The player's stored records in exactly the layouts the client's mirror reads: JSON texts
// under their player-data keys, integers as decimal text, members in the writers' order.

// A map that keeps the order in which its keys were first stored.
template <typename K, typename V>
struct OrderedMap
{
    std::vector<std::pair<K, V>> items;
    V& operator[](const K& i_Key)
    {
        for (auto& item : items)
            if (item.first == i_Key)
                return item.second;
        items.emplace_back(i_Key, V{});
        return items.back().second;
    }
    const V* Find(const K& i_Key) const
    {
        for (const auto& item : items)
            if (item.first == i_Key)
                return &item.second;
        return nullptr;
    }
    V Get(const K& i_Key) const
    {
        const V* found = Find(i_Key);
        return found ? *found : V{};
    }
};

struct OwnedWeapon
{
    std::string id;
    int64_t maintenance = 0;
    int64_t steps[5] = {}; // precision, range, zoom, reliability, time
};

struct VictoryCounts
{
    int64_t match = 0, win = 0, draw = 0, lose = 0;
};

struct Victories
{
    VictoryCounts total;
    OrderedMap<int, VictoryCounts> categories;
    OrderedMap<std::string, VictoryCounts> sceneries;
    OrderedMap<std::string, VictoryCounts> weapons;
};

enum class MatchOutcome
{
    Won,
    Lost,
    Draw,
};

struct AchievementStats
{
    OrderedMap<int, int64_t> wins, winStreak, centres, unlockedWeapons, repairs;
    int64_t level = 0;
    bool tutorialCompleted = false;
    OrderedMap<std::string, int64_t> winsForScenery;
    OrderedMap<int, OrderedMap<int64_t, int64_t>> handicapWins;
};

// Achievement states as stored: 0 Locked, 1 Unlocked, 2 Collected.
struct AchievementEntry
{
    std::string id;
    int64_t state = 0;
};

struct AdditionalSet
{
    int lastCategory = GameCategory::None;
    OrderedMap<int, int64_t> matchForCategory, winForCategory, winStreakForCategory, loseStreakForCategory;
    OrderedMap<std::string, int64_t> matchForWeapon, winForWeapon, winStreakForWeapon, loseStreakForWeapon;
    OrderedMap<int, std::string> lastWeaponForCategory;
    OrderedMap<int, bool> lastWonForCategory;
    OrderedMap<std::string, bool> lastWonForWeapon;
    void AddMatch(int i_Category, const std::string& i_Weapon, bool i_Won);
};

// Crate outcomes: 1 new weapon, 2 upgrade, 3 repair.
struct CrateSet
{
    std::string lastCrate;
    int lastResult = 0;
    OrderedMap<int, OrderedMap<std::string, int64_t>> forResult, forNotResult, streakForResult, streakForNotResult;
    OrderedMap<int, int64_t> streakResult, streakNotResult;
    void AddCrate(const std::string& i_Crate, int i_Result);
};

// Player data and server state of one player, read and parsed on a reader before the call
// waits for the writer. The writer takes a parsed value only when the text it reads itself is
// the one read ahead, so what it works on is always what is stored.
class GameReadAhead
{
public:
    enum class Source
    {
        PlayerData,
        State,
    };
    // Parses the text (a text that is no JSON is kept as discarded).
    void Add(Source i_Source, std::string i_Key, std::string i_Text);
    // The parsed value of the key when the text read ahead is this one; each is taken once.
    std::optional<nlohmann::json> Take(Source i_Source, const std::string& i_Key, const std::string& i_Text);
    // A record a loader made of the player-data text, kept as it is, and taken as Take does.
    void AddLoaded(std::string i_Key, std::string i_Text, std::any i_Record);
    std::optional<std::any> TakeLoaded(const std::string& i_Key, const std::string& i_Text);

private:
    struct Entry
    {
        Source source;
        std::string key;
        std::string text;
        nlohmann::json value;
        std::any record; // a loaded record instead of the parsed value
        bool taken = false;
    };
    Entry* Find(Source i_Source, const std::string& i_Key, bool i_Record);
    std::vector<Entry> m_Entries;
};

// One player's game records, read from and written back to the store within the call.
class GamePlayer
{
public:
    GamePlayer(PlayerStore& i_Store, std::string i_Account, const GameTitleData& i_Title);

    const std::string& account() const { return m_Account; }
    PlayerStore& store() { return m_Store; }

    // Owned weapons ("playerweapon") and the equipped one ("EquippedWeapon").
    std::vector<OwnedWeapon> LoadWeapons();
    void SaveWeapons(const std::vector<OwnedWeapon>& i_Weapons);
    std::string EquippedWeapon();
    void SetEquippedWeapon(const std::string& i_Id);

    Victories LoadVictories();
    void SaveVictories(const Victories& i_Victories);
    static void AddVictory(Victories& io_Victories, int i_Category, const std::string& i_Scenery, const std::string& i_Weapon, MatchOutcome i_Outcome);

    std::vector<AchievementEntry> LoadAchievements();
    void SaveAchievements(const std::vector<AchievementEntry>& i_Achievements);
    // Appends ids to "LastUnlockedAchievements", oldest first.
    void AppendLastUnlocked(const std::vector<std::string>& i_Ids);

    AchievementStats LoadAchievementStats();
    void SaveAchievementStats(const AchievementStats& i_Stats);

    // "PlayerAdditionalData" and "PlayerCratesData": the lifetime set and the set since the
    // last purchase.
    std::pair<AdditionalSet, AdditionalSet> LoadAdditionalData();
    void SaveAdditionalData(const AdditionalSet& i_Data, const AdditionalSet& i_SinceLastPurchase);
    std::pair<CrateSet, CrateSet> LoadCrateData();
    void SaveCrateData(const CrateSet& i_Data, const CrateSet& i_SinceLastPurchase);

    // Statistics by their stored names; 0 when unset. A value is stored within 0..2^31-1:
    // SetStatistic answers the value stored.
    int64_t Statistic(const std::string& i_Name);
    int64_t SetStatistic(const std::string& i_Name, int64_t i_Value);
    int64_t level();

    // Balances: a credit stops at the balance limit, a debit never goes below 0 (callers
    // check first; a debit past the balance throws).
    int64_t Balance(const std::string& i_Code);
    void Credit(const std::string& i_Code, int64_t i_Amount);
    void Debit(const std::string& i_Code, int64_t i_Amount);

    std::optional<nlohmann::json> ReadJson(const std::string& i_Key);
    // Values read ahead for this call, which ReadJson and the loaders take when they are still
    // as stored.
    void UseReadAhead(GameReadAhead* i_ReadAhead) { m_ReadAhead = i_ReadAhead; }
    GameReadAhead* readAhead() const { return m_ReadAhead; }
    // On a reader, ahead of a call: what the loaders make is kept for the call's writer.
    void RecordInto(GameReadAhead* i_Recorder) { m_Recorder = i_Recorder; }

private:
    // A statistic as this call has read or written it, with its board key (none while unset).
    struct KnownValue
    {
        std::string name;
        std::optional<int64_t> value;
        std::optional<int64_t> boardKey;
    };
    // Only this object writes the player's game statistics within a call, so they are all
    // read from the store at the first that is asked for.
    KnownValue& KnownStatistic(const std::string& i_Name);

    PlayerStore& m_Store;
    std::string m_Account;
    const GameTitleData& m_Title;
    // The record a loader makes of a player-data key (nothing stored: i_Convert of nothing),
    // read ahead or made now.
    template <typename T, typename F>
    T Loaded(const std::string& i_Key, F i_Convert);

    GameReadAhead* m_ReadAhead = nullptr;
    GameReadAhead* m_Recorder = nullptr;
    bool m_StatisticsRead = false;
    std::vector<KnownValue> m_Statistics;
};

namespace GameText
{
inline std::string Int(int64_t i_Value) { return std::to_string(i_Value); }
// Decimal text of a whole number; nothing for anything else.
std::optional<int64_t> ParseInt(const std::string& i_Text);
// A number as the device's general format writes it ("45.3", "45,3", "1E+05"); nothing for
// anything else, infinities and NaN included.
std::optional<double> ParseNumber(const std::string& i_Text);
}

// Currency codes.
inline constexpr const char* kCoins = "01";
inline constexpr const char* kBucks = "02";
