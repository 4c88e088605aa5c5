/*
 * Turns a call's JSON parameters into checked values, keeps the server's own state per player, and
 * works out levels, achievements and crate results. A GameCall binds one player, the title data
 * and the database for the length of a call; the free functions then load records through its
 * player, change them in memory and save them back. A crate takes two steps: DrawCrateOutcome only
 * chooses, and ApplyCrateOutcome writes the choice and passes the updated counters to
 * UnlockEarnedAchievements. CreateSchema must have run before state is read or written, because
 * State and SetState use its game_state table.
 */
#include "service/game/GameRules.h"

#include "service/ServiceError.h"

#include <algorithm>
#include <limits>

namespace
{
using nlohmann::json;

// Being noreturn, it lets callers use a pointer or optional right after their check without
// another branch. The reason goes out twice: in the message behind the parameter's name, and as
// the single entry of an array under that name.
[[noreturn]] void Invalid(const char* i_Name, const std::string& i_What)
{
    throw ServiceError(ServiceErrorCode::InvalidParams, std::string(i_Name) + " " + i_What, {{i_Name, json::array({i_What})}});
}

// A member that is missing and one that is null are the same to every reader below. The pointer
// leads into the caller's JSON, so it must not outlive the parameters.
const json* Member(const json& i_Parameters, const char* i_Name)
{
    const json& object = GameParams::Object(i_Parameters);
    auto found = object.find(i_Name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

const json s_Empty = json::object();
}

// Lays the weights end to end and finds the stretch the pick falls in. With weights 0, 3, 2 the
// total is 5; a pick of 3 passes index 0 unchanged, loses 3 at index 1 and, now 0, is below 2, so
// index 2 is the answer. A negative weight counts as 0 in both loops, which must treat weights
// alike or the stretches would not add up to the total.
std::optional<size_t> GameRules::DrawWeighted(const std::vector<int64_t>& i_Weights) const
{
    uint64_t total = 0;
    for (int64_t weight : i_Weights)
        total += static_cast<uint64_t>(std::max<int64_t>(0, weight));
    // Leaving here keeps Draw from being asked for a number below 0.
    if (total == 0)
        return std::nullopt;
    uint64_t pick = Draw(total);
    for (size_t i = 0; i < i_Weights.size(); ++i)
    {
        const uint64_t weight = static_cast<uint64_t>(std::max<int64_t>(0, i_Weights[i]));
        if (pick < weight)
            return i;
        pick -= weight;
    }
    return std::nullopt;
}

// Can run against an existing database at each start: tables and indexes are made only when
// missing, and the added column is looked for first.
void GameRules::CreateSchema(Database& io_Db)
{
    // The primary key over account and key is what the ON CONFLICT clause in SetState needs to
    // replace a value instead of adding a second row.
    io_Db.Run("CREATE TABLE IF NOT EXISTS game_state(account TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
              " PRIMARY KEY(account, key))");
    // score: the total a match against the replay shows, kept beside it so that choosing an
    // opponent does not unpack the replay again.
    io_Db.Run("CREATE TABLE IF NOT EXISTS game_replays(id INTEGER PRIMARY KEY AUTOINCREMENT, scenery TEXT NOT NULL,"
              " level INTEGER NOT NULL, owner TEXT NOT NULL, file TEXT NOT NULL, sha1 TEXT NOT NULL,"
              " seed_profile TEXT, created INTEGER NOT NULL, score REAL)");
    // A database written before the score was kept gets the column empty; LoadSeedReplays
    // fills it in.
    bool scored = false;
    {
        // The inner block ends this query before the table it asks about is altered.
        auto q = io_Db.Prepare("SELECT COUNT(*) FROM pragma_table_info('game_replays') WHERE name = 'score'");
        scored = q.Step() && q.Int(0) != 0;
    }
    // SQLite's ADD COLUMN has no IF NOT EXISTS form, and adding a column twice is an error, hence
    // the check.
    if (!scored)
        io_Db.Run("ALTER TABLE game_replays ADD COLUMN score REAL");
    io_Db.Run("CREATE INDEX IF NOT EXISTS game_replays_range ON game_replays(scenery, level)");
    io_Db.Run("CREATE INDEX IF NOT EXISTS game_replays_owner ON game_replays(owner, scenery)");
}

// Members are initialised in the order the class declares them, so titleHolder must stay declared
// before title and player, which both refer to the object it holds. Holding the shared pointer
// also keeps that title data alive for the whole call when Cached moves on to newer content
// meanwhile.
GameCall::GameCall(CloudContext& i_Context, const GameRules& i_Rules)
    : rules(i_Rules), titleHolder(GameTitleData::Cached(i_Context.content)), title(*titleHolder),
      player(i_Context.store, i_Context.playFabId, *titleHolder), db(i_Context.store.database())
{
    readAhead = i_Context.readAhead;
    // The pointer form of any_cast gives null instead of throwing when another type was read
    // ahead; the player then works without read-ahead values.
    if (i_Context.readAhead)
        player.UseReadAhead(std::any_cast<GameReadAhead>(i_Context.readAhead));
}

// Answers nothing both for a missing row and for a text that is not JSON. The row is read from the
// database every time; reading ahead saves only the parsing.
std::optional<json> GameCall::State(const std::string& i_Key)
{
    auto q = db.Prepare("SELECT value FROM game_state WHERE account = ? AND key = ?");
    q.BindAll(player.account(), i_Key);
    if (!q.Step())
        return std::nullopt;
    const std::string text = q.Text(0);
    // The text just read is handed over as well, so a value parsed from an older text is not used
    // and the current one is parsed instead.
    std::optional<json> ahead = player.readAhead() ? player.readAhead()->Take(GameReadAhead::Source::State, i_Key, text) : std::nullopt;
    json value = ahead ? std::move(*ahead) : json::parse(text, nullptr, false);
    // Checked after both paths, because the read-ahead also keeps texts that failed to parse, as
    // discarded values.
    return value.is_discarded() ? std::nullopt : std::optional<json>(std::move(value));
}

// No value and a JSON null differ here: the first removes the row, the second is stored as the
// text null and comes back from State as a null value.
void GameCall::SetState(const std::string& i_Key, const std::optional<json>& i_Value)
{
    if (!i_Value)
    {
        db.Prepare("DELETE FROM game_state WHERE account = ? AND key = ?").BindAll(player.account(), i_Key).Run();
        return;
    }
    // A value stored already is left alone: nothing of the database changes.
    db.Prepare("INSERT INTO game_state(account, key, value) VALUES(?, ?, ?)"
               " ON CONFLICT(account, key) DO UPDATE SET value = excluded.value WHERE value IS NOT excluded.value")
        .BindAll(player.account(), i_Key, i_Value->dump())
        .Run();
}

// Only null stands for an empty object; an array, text or number is refused, so the lookup in
// Member works on an object.
const json& GameParams::Object(const json& i_Parameters)
{
    if (i_Parameters.is_null())
        return s_Empty;
    if (!i_Parameters.is_object())
        throw ServiceError(ServiceErrorCode::InvalidParams, "the function's parameters must be an object");
    return i_Parameters;
}

// Optional covers absence only: a member of another type, or one too long, still throws. The limit
// counts bytes, so a UTF-8 letter such as é uses two.
std::optional<std::string> GameParams::OptText(const json& i_Parameters, const char* i_Name, size_t i_MaxLength)
{
    const json* value = Member(i_Parameters, i_Name);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        Invalid(i_Name, "must be a text");
    // Measured through a reference, so an overlong text is refused before it is copied.
    if (value->get_ref<const std::string&>().size() > i_MaxLength)
        Invalid(i_Name, "must have at most " + std::to_string(i_MaxLength) + " bytes");
    return value->get<std::string>();
}

// An empty text passes as present; a caller that needs content has to check for it.
std::string GameParams::Text(const json& i_Parameters, const char* i_Name, size_t i_MaxLength)
{
    std::optional<std::string> value = OptText(i_Parameters, i_Name, i_MaxLength);
    if (!value)
        Invalid(i_Name, "is required");
    return *value;
}

// Accepts only a JSON text: 5 as a JSON number is refused here, while Number takes both forms.
// Both bounds are included.
int64_t GameParams::DecimalInt(const json& i_Parameters, const char* i_Name, int64_t i_Min, int64_t i_Max)
{
    std::optional<int64_t> value = GameText::ParseInt(Text(i_Parameters, i_Name, 32));
    if (!value)
        Invalid(i_Name, "must be a whole number in decimal text");
    if (*value < i_Min || *value > i_Max)
        Invalid(i_Name, "must be from " + std::to_string(i_Min) + " to " + std::to_string(i_Max));
    return *value;
}

int64_t GameParams::Number(const json& i_Parameters, const char* i_Name, int64_t i_Min, int64_t i_Max)
{
    const json* value = Member(i_Parameters, i_Name);
    if (!value)
        Invalid(i_Name, "is required");
    if (value->is_string())
        return DecimalInt(i_Parameters, i_Name, i_Min, i_Max);
    // An unsigned value above the signed 64-bit range would turn negative in the conversion below,
    // so it is compared as unsigned first. Fractions are refused here too, even 3.0, because JSON
    // holds it as a floating-point number.
    if (!value->is_number_integer() || (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(i_Max)))
        Invalid(i_Name, "must be a whole number");
    const int64_t number = value->get<int64_t>();
    if (number < i_Min || number > i_Max)
        Invalid(i_Name, "must be from " + std::to_string(i_Min) + " to " + std::to_string(i_Max));
    return number;
}

// ParseNumber gives nothing for NaN, which would otherwise slip through both comparisons. The
// message shows the bounds without their fractions.
double GameParams::Score(const json& i_Parameters, const char* i_Name, double i_Min, double i_Max)
{
    std::optional<double> value = GameText::ParseNumber(Text(i_Parameters, i_Name, 32));
    if (!value || *value < i_Min || *value > i_Max)
        Invalid(i_Name, "must be a number from " + std::to_string(static_cast<int64_t>(i_Min)) + " to " + std::to_string(static_cast<int64_t>(i_Max)));
    return *value;
}

// Takes the two words in lower case only; a JSON boolean is refused by Text, since it is not a
// text.
bool GameParams::Flag(const json& i_Parameters, const char* i_Name)
{
    const std::string value = Text(i_Parameters, i_Name, 8);
    if (value != "true" && value != "false")
        Invalid(i_Name, "must be \"true\" or \"false\"");
    return value == "true";
}

// Spends the gain level by level. If level 2 needs 100 and level 3 needs 200, a player at level 1
// with 50 points who gains 200 uses 50 to reach level 2 and keeps the other 150 as xp, with one
// level gained.
LevelProgress AddExperience(const GameTitleData& i_Title, int64_t i_Level, int64_t i_Xp, int64_t i_Gain)
{
    LevelProgress progress{i_Level, i_Xp, 0};
    // A gain of 0 or less changes nothing, so experience cannot be lost through this function.
    if (i_Gain < 1)
        return progress;
    int64_t remaining = i_Gain;
    int64_t level = i_Level;
    int64_t xp = i_Xp;
    const int64_t lastInTable = i_Title.maxLevel();
    // The highest value a stored statistic can hold, so a level computed here still fits when it
    // is saved.
    constexpr int64_t kMaxLevel = std::numeric_limits<int32_t>::max();
    while (true)
    {
        // Past the table every level costs one point: the rest is counted at once.
        if (level >= lastInTable && xp == 0)
        {
            // LevelXp answers 1 for levels outside the table, so from the last level with no xp,
            // 500 points are 500 levels. Adding them in one step avoids a loop as long as the
            // gain.
            level = std::min(kMaxLevel, level + remaining);
            break;
        }
        const int64_t need = i_Title.LevelXp(level + 1);
        if (remaining < need - xp)
        {
            xp += remaining;
            break;
        }
        // When xp already exceeds the need, the difference is negative and the surplus returns to
        // remaining: 5 points held against a need of 1 give 4 back, to be spent on further levels.
        remaining -= need - xp;
        level = std::min(kMaxLevel, level + 1);
        xp = 0;
        // A gain that ends exactly on a level boundary stops here with xp 0. The level cap ends
        // the loop too, and whatever is left of the gain is dropped.
        if (remaining <= 0 || level == kMaxLevel)
            break;
    }
    progress.level = level;
    progress.xp = xp;
    progress.levelsGained = level - i_Level;
    return progress;
}

namespace
{
// A goal without a weapon category is measured by the counter over all categories. A counter never
// stored reads as 0.
int64_t Counter(const OrderedMap<int, int64_t>& i_Map, GameCategory::Value i_Category)
{
    return i_Map.Get(i_Category == GameCategory::None ? GameCategory::All : i_Category);
}

// A goal names the counter it is reached by, either by its stored name or by a short family
// name; a goal the server does not count (the tutorial's) is unlocked by its own call.
bool GoalMet(const GameAchievement& i_Goal, const AchievementStats& i_Stats, int64_t i_Matches, int64_t i_Shots)
{
    const std::string& family = i_Goal.family;
    int64_t value = 0;
    if (family == "Vinto_X_Sfide" || family == "wins")
        value = Counter(i_Stats.wins, i_Goal.category);
    else if (family == "Vinto_X_Sfide_Consecutive" || family == "streak")
        value = Counter(i_Stats.winStreak, i_Goal.category);
    else if (family == "Centri_X" || family == "perfect")
        value = Counter(i_Stats.centres, i_Goal.category);
    else if (family == "Sblocca_X_Armi" || family == "weapons")
        value = Counter(i_Stats.unlockedWeapons, i_Goal.category);
    else if (family == "Esegui_X_Manutenzioni" || family == "repairs")
        value = Counter(i_Stats.repairs, i_Goal.category);
    else if (family == "Raggiungi_Il_Livello_X" || family == "level")
        value = i_Stats.level;
    else if (family == "matches")
        value = i_Matches;
    else if (family == "shots")
        value = i_Shots;
    else if (family == "Vinto_X_Sfide_Scenario_Y")
    {
        // The range by its number: 5 is "Scenario05".
        const std::string number = (i_Goal.params1 < 10 ? "0" : "") + std::to_string(i_Goal.params1);
        value = i_Stats.winsForScenery.Get("Scenario" + number);
    }
    else if (family == "Vinto_X_Sfide_con_Z_Scarto")
    {
        // The wins are kept per category and then per margin, and each margin at or above the
        // goal's counts. With params1 at 10 and wins of 2 at margin 5, 1 at 10 and 3 at 20, the
        // value is 4.
        const int category = i_Goal.category == GameCategory::None ? GameCategory::All : i_Goal.category;
        if (const auto* wins = i_Stats.handicapWins.Find(category))
            for (const auto& [margin, count] : wins->items)
                if (margin >= i_Goal.params1)
                    value += count;
    }
    else
        return false;
    // Without the first test, a goal with no quantity would be met at once by a value of 0.
    return i_Goal.quantity > 0 && value >= i_Goal.quantity;
}
}

// Matches and shots come from the player's statistics, the other counters from i_Stats, so a
// caller must have counted the current event in both before calling.
std::vector<std::string> UnlockEarnedAchievements(GamePlayer& io_Player, const GameTitleData& i_Title, const AchievementStats& i_Stats)
{
    std::vector<AchievementEntry> states = io_Player.LoadAchievements();
    const int64_t matches = io_Player.Statistic("matchPlayed");
    const int64_t shots = io_Player.Statistic("totalShoot");
    std::vector<std::string> unlocked;
    for (const GameAchievement& goal : i_Title.achievements)
        for (AchievementEntry& entry : states)
            if (entry.id == goal.id)
            {
                // Only state 0 can move, so an achievement already unlocked or collected is not
                // reported again although its counter still meets the goal.
                if (entry.state == 0 && GoalMet(goal, i_Stats, matches, shots))
                {
                    entry.state = 1;
                    unlocked.push_back(entry.id);
                }
                // Ends the search for this goal only. A goal with no entry in the player's list is
                // passed over, not added.
                break;
            }
    if (!unlocked.empty())
    {
        io_Player.SaveAchievements(states);
        io_Player.AppendLastUnlocked(unlocked);
    }
    return unlocked;
}

// Gathers what each kind of outcome could still give before drawing, so the draw cannot land on a
// kind with no candidates. With chances 10, 60 and 30, a player who owns every weapon draws from
// 0, 60 and 30, and gets an upgrade two times in three.
std::optional<CrateOutcome> DrawCrateOutcome(const GameRules& i_Rules, const GameTitleData& i_Title, const GameCrate& i_Crate,
                                             const std::vector<OwnedWeapon>& i_Weapons)
{
    auto owned = [&](const std::string& i_Id) {
        return std::any_of(i_Weapons.begin(), i_Weapons.end(), [&](const OwnedWeapon& w) { return w.id == i_Id; });
    };
    // New weapons the player lacks, by rarity.
    std::vector<std::pair<std::vector<std::string>, int64_t>> byRarity;
    for (const auto& [rarity, chance] : i_Crate.rarityChances)
    {
        std::vector<std::string> ids;
        for (const GameWeapon& weapon : i_Title.weapons)
            if (weapon.rarity == rarity && !weapon.id.empty() && !owned(weapon.id))
                ids.push_back(weapon.id);
        // Only rarities with candidates and a positive chance are kept; the second weighted draw
        // below relies on this to have a result.
        if (!ids.empty() && chance > 0)
            byRarity.emplace_back(std::move(ids), chance);
    }
    // One entry per stat that can still rise, so a weapon with three open stats is three times as
    // likely to be picked as one with a single open stat.
    std::vector<std::pair<std::string, int>> upgrades;
    std::vector<std::string> repairs;
    for (const OwnedWeapon& weapon : i_Weapons)
    {
        // An owned weapon the title data no longer lists has no limits to compare with, so it gets
        // neither upgrades nor repairs.
        const GameWeapon* catalogue = i_Title.FindWeapon(weapon.id);
        if (!catalogue)
            continue;
        for (int s = 0; s < 5; ++s)
            if (weapon.steps[s] < catalogue->totalSteps[s])
                upgrades.emplace_back(weapon.id, s);
        if (!catalogue->basic && weapon.maintenance < catalogue->maintenance)
            repairs.push_back(weapon.id);
    }
    // The order fixes the result number, which is the index plus 1, and must match the cases in
    // ApplyCrateOutcome and CrateAction. The two recharge chances are added because both lead to
    // the same full repair.
    const std::vector<int64_t> weights = {
        byRarity.empty() ? 0 : std::max(i_Crate.weaponChance, i_Crate.minWeaponChance),
        upgrades.empty() ? 0 : i_Crate.upgradeChance,
        repairs.empty() ? 0 : i_Crate.rechargeChance + i_Crate.fullRechargeChance,
    };
    const std::optional<size_t> kind = i_Rules.DrawWeighted(weights);
    if (!kind)
        return std::nullopt;
    CrateOutcome outcome;
    outcome.result = static_cast<int>(*kind) + 1;
    if (*kind == 0)
    {
        std::vector<int64_t> chances;
        for (const auto& [ids, chance] : byRarity)
            chances.push_back(chance);
        // Chooses the rarity by its chance, then a weapon evenly within it, so the number of
        // weapons in a rarity does not change how often that rarity comes up.
        const auto& ids = byRarity[*i_Rules.DrawWeighted(chances)].first;
        outcome.weaponId = ids[i_Rules.Draw(ids.size())];
    }
    else if (*kind == 1)
    {
        const auto& [weaponId, stat] = upgrades[i_Rules.Draw(upgrades.size())];
        outcome.weaponId = weaponId;
        outcome.statId = kStatIds[stat];
    }
    else
        outcome.weaponId = repairs[i_Rules.Draw(repairs.size())];
    return outcome;
}

// Expects an outcome drawn from the weapons as they are stored now: the step limit was checked
// during the draw and is not checked again here.
std::vector<std::string> ApplyCrateOutcome(GameCall& io_Call, const std::string& i_CrateId, const CrateOutcome& i_Outcome)
{
    std::vector<OwnedWeapon> weapons = io_Call.player.LoadWeapons();
    const GameWeapon* catalogue = io_Call.title.FindWeapon(i_Outcome.weaponId);
    AchievementStats stats = io_Call.player.LoadAchievementStats();
    if (i_Outcome.result == 1 && catalogue)
    {
        OwnedWeapon weapon;
        weapon.id = catalogue->id;
        weapon.maintenance = catalogue->maintenance;
        weapons.push_back(weapon);
        // Counted under all weapons and under its own category, since Counter reads one or the
        // other depending on the goal.
        stats.unlockedWeapons[GameCategory::All] += 1;
        stats.unlockedWeapons[catalogue->category] += 1;
    }
    for (OwnedWeapon& weapon : weapons)
    {
        if (weapon.id != i_Outcome.weaponId)
            continue;
        if (i_Outcome.result == 2)
            for (int s = 0; s < 5; ++s)
                if (i_Outcome.statId == kStatIds[s])
                    weapon.steps[s] += 1;
        if (i_Outcome.result == 3 && catalogue)
            weapon.maintenance = catalogue->maintenance;
        break;
    }
    io_Call.player.SaveWeapons(weapons);
    // The lifetime set and the set since the last purchase both record this crate; only their
    // starting points differ.
    auto [data, sinceLastPurchase] = io_Call.player.LoadCrateData();
    data.AddCrate(i_CrateId, i_Outcome.result);
    sinceLastPurchase.AddCrate(i_CrateId, i_Outcome.result);
    io_Call.player.SaveCrateData(data, sinceLastPurchase);
    io_Call.player.SaveAchievementStats(stats);
    // Runs last and on the same counters, so the weapon just added already counts: a goal of five
    // weapons is met by the crate that gives the fifth.
    return UnlockEarnedAchievements(io_Call.player, io_Call.title, stats);
}

const char* CrateAction(int i_Result)
{
    switch (i_Result)
    {
    case 1: return "weapon";
    case 2: return "upgrade";
    case 3: return "recharge";
    default: return "";
    }
}
