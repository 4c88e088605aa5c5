/*
 * Holds the rules that move coins and bucks: weapon repair, crates, coins bought with bucks,
 * achievement rewards and free coins. Each rule makes its checks first and answers a refusal while
 * nothing has changed; only then does it debit, credit and save through the call's GamePlayer. The
 * two kinds of free coins keep their waiting times in the call's server state, as Unix
 * milliseconds.
 */
#include "service/game/GameFunctions.h"

#include <algorithm>

namespace
{
using nlohmann::json;

// Restores an owned weapon to the catalogue's full maintenance for its price in coins and bucks,
// then counts the repair towards the achievements.
json BuyWeaponRepair(GameCall& io_Call, const json& i_Parameters)
{
    const std::string weaponId = GameParams::Text(i_Parameters, "weaponId");
    auto refuse = [&](const char* i_Why) { return json{{"code", "FAIL"}, {"weaponId", weaponId}, {"coins", "0"}, {"bucks", "0"}, {"error", i_Why}}; };
    const GameWeapon* catalogue = io_Call.title.FindWeapon(weaponId);
    std::vector<OwnedWeapon> weapons = io_Call.player.LoadWeapons();
    auto weapon = std::find_if(weapons.begin(), weapons.end(), [&](const OwnedWeapon& w) { return w.id == weaponId; });
    if (!catalogue || weapon == weapons.end())
        return refuse("the player does not own this weapon");
    // A basic weapon is not repaired at all, and a weapon at or above full maintenance costs
    // nothing because it is refused here.
    if (catalogue->basic || weapon->maintenance >= catalogue->maintenance)
        return refuse("the weapon needs no repair");
    // A negative price in the title data counts as 0, in the balance check as well as in the
    // answer.
    const int64_t coins = std::max<int64_t>(0, catalogue->repairCoins);
    const int64_t bucks = std::max<int64_t>(0, catalogue->repairBucks);
    GamePlayer& player = io_Call.player;
    // Both balances are compared before either debit, so a player short of one currency does not
    // lose the other.
    if (player.Balance(kCoins) < coins || player.Balance(kBucks) < bucks)
        return refuse("not enough coins or bucks");
    player.Debit(kCoins, coins);
    player.Debit(kBucks, bucks);
    // The iterator points into the loaded list, so this changes the list that is saved next.
    weapon->maintenance = catalogue->maintenance;
    player.SaveWeapons(weapons);
    AchievementStats stats = player.LoadAchievementStats();
    // The repair counts once overall and once for the weapon's category; the achievement check
    // below works on these new counts.
    stats.repairs[GameCategory::All] += 1;
    stats.repairs[catalogue->category] += 1;
    player.SaveAchievementStats(stats);
    UnlockEarnedAchievements(player, io_Call.title, stats);
    return {{"code", "OK"}, {"weaponId", weaponId}, {"coins", GameText::Int(coins)}, {"bucks", GameText::Int(bucks)}};
}

json PurchaseCrate(GameCall& io_Call, const json& i_Parameters)
{
    const std::string crateId = GameParams::Text(i_Parameters, "crateId");
    auto refuse = [&](int i_Code, const char* i_Error, const char* i_Message) {
        return json{{"code", std::to_string(i_Code)}, {"crate_id", crateId}, {"error", i_Error}, {"message", i_Message}};
    };
    const GameCrate* crate = io_Call.title.FindCrate(crateId);
    if (!crate)
        return refuse(404, "CrateNotFound", "no such crate");
    // CheckUser sets this mark once the player's starting weapon and crate records exist.
    if (!io_Call.State("accountCreated"))
        return refuse(404, "PlayerNotFound", "the player's account is not set up");
    GamePlayer& player = io_Call.player;
    const int64_t coins = std::max<int64_t>(0, crate->coins);
    const int64_t bucks = std::max<int64_t>(0, crate->bucks);
    // The shop sells a crate only to a player whose balances cover both prices.
    if (player.Balance(kCoins) < coins || player.Balance(kBucks) < bucks)
        return refuse(405, "InsufficientFunds", "not enough coins or bucks");
    // Drawn before the debits, so a crate with nothing left to give costs the player nothing.
    const std::optional<CrateOutcome> outcome = DrawCrateOutcome(io_Call.rules, io_Call.title, *crate, player.LoadWeapons());
    if (!outcome)
        return refuse(400, "NothingToGive", "the crate has nothing left to give");
    player.Debit(kCoins, coins);
    player.Debit(kBucks, bucks);
    const std::vector<std::string> unlocked = ApplyCrateOutcome(io_Call, crateId, *outcome);
    json answer = {{"code", "200"}, {"crate_id", crateId}, {"action", CrateAction(outcome->result)}, {"weapon_id", outcome->weaponId}};
    // Only an upgrade (result 2) concerns a single stat of the weapon, so other answers leave this
    // member out.
    if (outcome->result == 2)
        answer["upgrade_id"] = outcome->statId;
    answer["coins"] = GameText::Int(coins);
    answer["bucks"] = GameText::Int(bucks);
    answer["achievements"] = unlocked;
    return answer;
}

json BuyStoreCoinsEntry(GameCall& io_Call, const json& i_Parameters)
{
    const std::string entryId = GameParams::Text(i_Parameters, "entryId");
    const GameCreditEntry* entry = io_Call.title.FindCreditEntry(entryId);
    json refusal = {{"code", "ERROR"}, {"entryId", entryId}, {"coins", "0"}, {"bucks", "0"}};
    // The entry must be one that sells coins and must give at least 1. A price of 0 is allowed:
    // the balance check passes and Debit ignores it.
    if (!entry || !entry->coins || entry->quantity <= 0 || entry->price < 0)
        return refusal;
    GamePlayer& player = io_Call.player;
    if (player.Balance(kBucks) < entry->price)
        return refusal;
    player.Debit(kBucks, entry->price);
    player.Credit(kCoins, entry->quantity);
    return {{"code", "OK"}, {"entryId", entryId}, {"coins", GameText::Int(entry->quantity)}, {"bucks", GameText::Int(entry->price)}};
}

// Pays an achievement's reward once. The state goes from 1 (unlocked) to 2 (collected) and is
// saved before the credits, so a second call finds 2 and is refused.
json CollectAchivement(GameCall& io_Call, const json& i_Parameters)
{
    const std::string id = GameParams::Text(i_Parameters, "achievementId");
    json refusal = {{"code", "FAIL"}, {"achievementId", id}, {"coins", "0"}, {"bucks", "0"}};
    const GameAchievement* goal = io_Call.title.FindAchievement(id);
    std::vector<AchievementEntry> states = io_Call.player.LoadAchievements();
    auto entry = std::find_if(states.begin(), states.end(), [&](const AchievementEntry& a) { return a.id == id; });
    if (!goal || entry == states.end() || entry->state != 1)
        return refusal;
    entry->state = 2;
    io_Call.player.SaveAchievements(states);
    const int64_t coins = std::max<int64_t>(0, goal->rewardCoins);
    const int64_t bucks = std::max<int64_t>(0, goal->rewardBucks);
    io_Call.player.Credit(kCoins, coins);
    io_Call.player.Credit(kBucks, bucks);
    return {{"code", "OK"}, {"achievementId", id}, {"coins", GameText::Int(coins)}, {"bucks", GameText::Int(bucks)}};
}

// Whole seconds until the timer coins, 0 when they are ready.
int64_t FreeCoinsWait(GameCall& io_Call)
{
    // A player who has not redeemed yet has no stored time; 0 lies in the past, so the coins are
    // ready.
    const int64_t at = io_Call.State("freeCoinsAt").value_or(json(0)).get<int64_t>();
    const int64_t left = at - io_Call.rules.Now();
    // Rounds up, so 1 ms left shows as 1 second and 1001 ms as 2. Rounding down would report 0,
    // meaning ready, during the last second.
    return left <= 0 ? 0 : (left + 999) / 1000;
}

json CheckFreeCoins(GameCall& io_Call, const json&) { return GameText::Int(FreeCoinsWait(io_Call)); }

// Credits the timer coins when the wait is over and starts the next wait; too early, it credits
// nothing and answers the seconds left.
json RedeemFreeCoins(GameCall& io_Call, const json&)
{
    const int64_t wait = FreeCoinsWait(io_Call);
    if (wait > 0)
        return {{"quantity", "0"}, {"time", GameText::Int(wait)}};
    const int64_t quantity = std::max<int64_t>(0, io_Call.title.freeCoinsQuantity);
    const int64_t seconds = std::max<int64_t>(0, io_Call.title.freeCoinsSeconds);
    io_Call.player.Credit(kCoins, quantity);
    // The title data gives the wait in seconds while the clock runs in milliseconds.
    io_Call.SetState("freeCoinsAt", io_Call.rules.Now() + seconds * 1000);
    return {{"quantity", GameText::Int(quantity)}, {"time", GameText::Int(seconds)}};
}

// Video coins: the client cannot prove an ad was watched, so the server holds the count of
// one cycle and the cool-down after it.
json RedeemSponsoredFreeCoins(GameCall& io_Call, const json&)
{
    const json refusal = {{"code", "FAIL"}, {"coins", "0"}};
    const GameAds* ads = io_Call.title.FindAds("Ads_FreeCoins");
    if (!ads || ads->sequence <= 0)
        return refusal;
    // The first call starts with no coins counted and no cool-down.
    json cycle = io_Call.State("sponsoredCoins").value_or(json{{"count", 0}, {"until", 0}});
    const int64_t now = io_Call.rules.Now();
    if (now < cycle.value("until", int64_t{0}))
        return refusal;
    // An ad entry without a reward of its own pays the amount of the timer coins.
    const int64_t coins = ads->reward > 0 ? ads->reward : std::max<int64_t>(0, io_Call.title.freeCoinsQuantity);
    int64_t count = cycle.value("count", int64_t{0}) + 1;
    int64_t until = 0;
    // With a sequence of 3, the first two calls store counts 1 and 2; the third is still paid,
    // sets the count back to 0 and starts the cool-down. Calls are refused until the clock reaches
    // "until".
    if (count >= ads->sequence)
    {
        count = 0;
        until = now + std::max<int64_t>(0, ads->frequency) * 1000;
    }
    io_Call.player.Credit(kCoins, coins);
    io_Call.SetState("sponsoredCoins", json{{"count", count}, {"until", until}});
    return {{"code", "OK"}, {"coins", GameText::Int(coins)}};
}
}

void RegisterEconomyFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<const GameRules> i_Rules)
{
    o_Registry.Register("BuyWeaponRepair", GameFunction(i_Rules, BuyWeaponRepair));
    o_Registry.Register("PurchaseCrate", GameFunction(i_Rules, PurchaseCrate));
    o_Registry.Register("BuyStoreCoinsEntry", GameFunction(i_Rules, BuyStoreCoinsEntry));
    o_Registry.Register("CollectAchivement", GameFunction(i_Rules, CollectAchivement));
    o_Registry.Register("CheckFreeCoins", GameFunction(i_Rules, CheckFreeCoins));
    o_Registry.Register("RedeemFreeCoins", GameFunction(i_Rules, RedeemFreeCoins));
    o_Registry.Register("RedeemSponsoredFreeCoins", GameFunction(i_Rules, RedeemSponsoredFreeCoins));
}
