#pragma once
#include "service/ServiceContent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The members of the title data that the game's server rules read, from the same documents
// the client ships. Every value of the title data is JSON text; its integers are decimal text
// (a JSON number is taken too, a text that is no whole number reads as 0).
namespace GameCategory
{
enum Value : int
{
    None = 0,
    Iron = 1,
    Acog = 2,
    Tele = 3,
    All = 4,
};
// "iron", "acog", "tele", "all" in any letter case; anything else None.
Value FromText(const std::string& i_Text);
// "Iron", "Acog", "Tele", "All", "None".
const char* Name(Value i_Category);
}

// The five upgradable stats of a weapon, in the order of the stored steps.
inline constexpr const char* kStatIds[5] = {"Precision", "Range", "Zoom", "Reliability", "Time"};

struct GameRange
{
    std::string id;
    int64_t bet = 0;
    int64_t prize = 0;
    int64_t xpWin = 0;
    int64_t xpLose = 0;
    int64_t xpDraw = 0;
    int64_t entryLevel = 0;
    bool training = false;
    GameCategory::Value category = GameCategory::None;
    // The best score a shot can make in each round, in round order: one round per target
    // placement of the range's target set, its target's best zone plus its decimals.
    std::vector<double> roundMaxima;
    // The sight categories whose weapons may play here.
    bool Allows(GameCategory::Value i_WeaponCategory) const { return category == GameCategory::All || i_WeaponCategory == category; }
    // Ranked: a range for matches against other players' replays.
    bool ranked() const { return !training && id != "ScenarioTutorial"; }
};

struct GameWeapon
{
    std::string id;
    GameCategory::Value category = GameCategory::None;
    std::string rarity;
    int64_t maintenance = 0;
    int64_t repairCoins = 0;
    int64_t repairBucks = 0;
    bool basic = false;
    // First and last stat records of precision, range, zoom and reliability; time has none.
    std::string minIds[4];
    std::string maxIds[4];
    int64_t totalSteps[5] = {};
};

struct GameCrate
{
    std::string id;
    int64_t coins = 0;
    int64_t bucks = 0;
    std::vector<std::pair<std::string, int64_t>> rarityChances; // rarity id -> real chance
    int64_t weaponChance = 0;
    int64_t minWeaponChance = 0;
    int64_t upgradeChance = 0;
    int64_t rechargeChance = 0;
    int64_t fullRechargeChance = 0;
};

struct GameAds
{
    std::string id;
    int64_t sequence = 0;
    int64_t frequency = 0; // seconds
    int64_t reward = 0;
};

struct GameBonusSlot
{
    std::string id;
    std::string type; // "Coins", "Bucks", "Crate", "Respin"
    int64_t quantity = 0;
    std::string crateId;
};

struct GameCreditEntry
{
    std::string id;
    int64_t quantity = 0;
    bool coins = false; // a coin pack, sold for bucks
    int64_t price = 0;
};

struct GameAchievement
{
    std::string id;
    std::string family; // the goal, by the name of its counter ("Vinto_X_Sfide", ...)
    GameCategory::Value category = GameCategory::None;
    int64_t params1 = 0;
    int64_t quantity = 0;
    int64_t rewardCoins = 0;
    int64_t rewardBucks = 0;
};

struct GameLevel
{
    int64_t level = 0;
    int64_t xp = 0;
    int64_t coins = 0;
    int64_t bucks = 0;
};

class GameTitleData
{
public:
    // Keys that are missing read as empty; a key that does not parse throws.
    static GameTitleData Read(const ServiceContent& i_Content);

    std::vector<GameRange> ranges;
    std::vector<GameWeapon> weapons;
    std::vector<GameCrate> crates;
    std::vector<GameAds> ads;
    std::vector<GameBonusSlot> dailyBonus;
    std::map<int64_t, std::vector<std::string>> dailyBonusExtra; // spin number -> slot ids
    std::vector<GameCreditEntry> creditShop;
    std::vector<GameAchievement> achievements;
    std::vector<GameLevel> levels;
    std::vector<std::string> statRecords[4]; // record ids of the four stat tables, in order
    int64_t freeCoinsQuantity = 0;
    int64_t freeCoinsSeconds = 0;
    std::string minAndroidVersion;
    std::string minIOSVersion;
    double maxTargetPoints = 0; // the best zone of any target

    const GameRange* FindRange(const std::string& i_Id) const;
    const GameWeapon* FindWeapon(const std::string& i_Id) const;
    const GameCrate* FindCrate(const std::string& i_Id) const;
    const GameAds* FindAds(const std::string& i_Id) const;
    const GameBonusSlot* FindBonusSlot(const std::string& i_Id) const;
    const GameCreditEntry* FindCreditEntry(const std::string& i_Id) const;
    const GameAchievement* FindAchievement(const std::string& i_Id) const;
    // The experience from the level below to this one; 1 for a level the table lacks.
    int64_t LevelXp(int64_t i_Level) const;
    const GameLevel* FindLevel(int64_t i_Level) const;
    int64_t maxLevel() const;
    // The id of the weapon's stat record at an upgrade step ("" when there is none).
    std::string StatRecordId(const GameWeapon& i_Weapon, int i_Stat, int64_t i_Step) const;

    // One parse per content: the title data of a running service never changes.
    static std::shared_ptr<const GameTitleData> Cached(const ServiceContent& i_Content);
};
