#include "service/ServiceError.h"
#include "service/game/GameFunctions.h"
#include "base/Digest.h"
#include "service/game/ReplayCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

namespace
{
using nlohmann::json;

constexpr int64_t kMaxReplaysPerRange = 3;     // a player's stored replays on one range
constexpr int64_t kNearestReplays = 20;        // candidates looked at for an opponent
constexpr int64_t kMaxShots = 1000;
constexpr double kMaxScore = 1000000;

[[noreturn]] void Refuse(const std::string& i_Why) { throw ServiceError(ServiceErrorCode::InvalidParams, i_Why); }

const GameRange& RankedRange(const GameTitleData& i_Title, const std::string& i_Id)
{
    const GameRange* range = i_Title.FindRange(i_Id);
    if (!range || !range->ranked())
        Refuse("no ranked range " + i_Id.substr(0, 64));
    return *range;
}

std::string FileName(const std::string& i_Scenery, int64_t i_Level, int64_t i_Id)
{
    return i_Scenery + "/" + std::to_string(i_Level) + "/" + std::to_string(i_Id);
}

// Scores compared to a thousandth, as the client writes them.
int64_t Milli(double i_Score) { return static_cast<int64_t>(std::llround(i_Score * 1000.0)); }

json OpponentProfile(GameCall& io_Call, const std::string& i_Owner, const std::optional<std::string>& i_SeedProfile)
{
    json answer = {{"opponentId", i_Owner}};
    if (i_SeedProfile)
    {
        const json seed = json::parse(*i_SeedProfile, nullptr, false);
        for (const char* key : {"displayName", "profileImageUrl"})
            answer[key] = seed.is_object() && seed.contains(key) && seed[key].is_string() ? seed[key] : json("");
        for (const char* key : {"level", "matchPlayed", "matchWon", "perfectHit", "targetHit", "totalShot", "xpPoints"})
            answer[key] = seed.is_object() && seed.contains(key) && seed[key].is_number_integer() ? seed[key] : json(0);
        return answer;
    }
    PlayerStore& store = io_Call.player.store();
    answer["displayName"] = store.DisplayName(i_Owner).value_or(store.GetUserValue(i_Owner, "PlayerName").value_or(""));
    const std::pair<const char*, const char*> statistics[7] = {{"level", "level"}, {"matchPlayed", "matchPlayed"}, {"matchWon", "matchWon"},
        {"perfectHit", "perfectHit"}, {"targetHit", "targhetHit"}, {"totalShot", "totalShoot"}, {"xpPoints", "xpPoint"}};
    for (const auto& [key, name] : statistics)
        answer[key] = store.GetStatistic(i_Owner, name).value_or(key == std::string("level") ? 1 : 0);
    answer["profileImageUrl"] = store.GetUserValue(i_Owner, "profileImageUrl").value_or("");
    return answer;
}

// The replays an opponent is drawn from: the first replays by the distance of their level
// from the player's, then by age, within two levels of the nearest. Each level is read in the
// range's index order, so the cost stays that of the few rows taken however many replays the
// range holds.
std::vector<int64_t> OpponentCandidates(Database& io_Db, const std::string& i_Scenery, int64_t i_Level, const std::string& i_Account)
{
    auto nearestLevel = [&](const char* i_Sql) -> std::optional<int64_t> {
        auto q = io_Db.Prepare(i_Sql);
        q.BindAll(i_Scenery, i_Level, i_Account);
        return q.Step() ? std::optional<int64_t>(q.Int(0)) : std::nullopt;
    };
    const std::optional<int64_t> above = nearestLevel("SELECT level FROM game_replays WHERE scenery = ? AND level >= ? AND owner <> ?"
                                                      " AND score IS NOT NULL ORDER BY level LIMIT 1");
    const std::optional<int64_t> below = nearestLevel("SELECT level FROM game_replays WHERE scenery = ? AND level < ? AND owner <> ?"
                                                      " AND score IS NOT NULL ORDER BY level DESC LIMIT 1");
    auto oldestAt = [&](int64_t i_At, size_t i_Count, std::vector<int64_t>& o_Ids) {
        auto q = io_Db.Prepare("SELECT id FROM game_replays WHERE scenery = ? AND level = ? AND owner <> ? AND score IS NOT NULL ORDER BY id LIMIT ?");
        q.BindAll(i_Scenery, i_At, i_Account, static_cast<int64_t>(i_Count));
        while (q.Step())
            o_Ids.push_back(q.Int(0));
    };
    std::vector<int64_t> candidates;
    if (!above && !below)
        return candidates;
    constexpr int64_t kNone = std::numeric_limits<int64_t>::max();
    const int64_t nearest = std::min(above ? *above - i_Level : kNone, below ? i_Level - *below : kNone);
    for (int64_t distance = nearest; distance <= nearest + 2 && candidates.size() < static_cast<size_t>(kNearestReplays); ++distance)
    {
        const size_t room = static_cast<size_t>(kNearestReplays) - candidates.size();
        std::vector<int64_t> ids;
        oldestAt(i_Level + distance, room, ids);
        if (distance > 0)
            oldestAt(i_Level - distance, room, ids);
        std::sort(ids.begin(), ids.end());
        candidates.insert(candidates.end(), ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(std::min(room, ids.size())));
    }
    return candidates;
}

// The candidates as a reader found them for a pick, at the level the player had there.
struct OpponentSearch
{
    std::string scenery;
    int64_t level = 0;
    std::vector<int64_t> candidates;
};

json SelectOpponent(GameCall& io_Call, const json& i_Parameters)
{
    const std::string scenery = GameParams::Text(i_Parameters, "scenary");
    GameParams::Number(i_Parameters, "level", 1, 100000);
    GameParams::OptText(i_Parameters, "platform");
    RankedRange(io_Call.title, scenery);
    // The server's own level: a client naming a lower one would pick easier opponents.
    const int64_t level = io_Call.player.level();
    // Every pick is numbered: the entry it opens is told from a resend of that entry.
    const int64_t pick = io_Call.State("opponent").value_or(json::object()).value("pick", int64_t{0}) + 1;
    const std::string& account = io_Call.player.account();
    // The search a reader made for this call serves at the level the player still has; a
    // replay stored since is left for the next pick, one gone since is noticed below.
    const OpponentSearch* ahead = io_Call.readAhead ? std::any_cast<OpponentSearch>(io_Call.readAhead) : nullptr;
    const bool searched = ahead && ahead->scenery == scenery && ahead->level == level;
    std::vector<int64_t> candidates = searched ? ahead->candidates : OpponentCandidates(io_Call.db, scenery, level, account);
    const json none = {{"opponentId", ""}, {"displayName", ""}, {"level", 0}, {"matchPlayed", 0}, {"matchWon", 0}, {"perfectHit", 0}, {"targetHit", 0},
                       {"totalShot", 0}, {"xpPoints", 0}, {"profileImageUrl", ""}, {"replay", {{"fileName", ""}, {"file", ""}}}};
    // Without a replay chosen, no range has an opponent and no entry opens.
    auto noOpponent = [&] {
        io_Call.SetState("opponent", json{{"pick", pick}});
        return none;
    };
    if (candidates.empty())
        return noOpponent();
    int64_t chosen = candidates[io_Call.rules.Draw(candidates.size())];
    int64_t replayLevel = 0;
    std::string owner, file;
    std::optional<std::string> seed;
    double total = 0;
    auto read = [&] {
        auto row = io_Call.db.Prepare("SELECT level, owner, file, seed_profile, score FROM game_replays WHERE id = ?");
        row.Bind(1, chosen);
        if (!row.Step())
            return false;
        replayLevel = row.Int(0);
        owner = row.Text(1);
        file = row.Text(2);
        seed = row.IsNull(3) ? std::nullopt : std::optional<std::string>(row.Text(3));
        // The opponent's total as the player's client plays it back, kept now: the replay may
        // give way to its owner's newer ones before the match is reported.
        total = row.Real(4);
        return true;
    };
    if (!read())
    {
        if (!searched)
            return noOpponent();
        // The replay went after the reader's search: the search is made again here.
        candidates = OpponentCandidates(io_Call.db, scenery, level, account);
        if (candidates.empty())
            return noOpponent();
        chosen = candidates[io_Call.rules.Draw(candidates.size())];
        if (!read())
            return noOpponent();
    }
    json answer = OpponentProfile(io_Call, owner, seed);
    answer["replay"] = {{"fileName", FileName(scenery, replayLevel, chosen)}, {"file", std::move(file)}};
    io_Call.SetState("opponent", json{{"pick", pick}, {"scenery", scenery}, {"replay", chosen}, {"score", total}});
    return answer;
}

// The reading step of a pick: the candidates' search, on the reader.
std::any SearchOpponents(CloudContext& i_Reader, const json& i_Parameters)
{
    OpponentSearch search;
    search.scenery = GameParams::Text(i_Parameters, "scenary");
    const std::shared_ptr<const GameTitleData> title = GameTitleData::Cached(i_Reader.content);
    GamePlayer player(i_Reader.store, i_Reader.playFabId, *title);
    search.level = player.level();
    search.candidates = OpponentCandidates(i_Reader.store.database(), search.scenery, search.level, i_Reader.playFabId);
    return search;
}

json EnterCode(int i_Code, int64_t i_Fee = 0) { return {{"code", std::to_string(i_Code)}, {"entryFee", GameText::Int(i_Fee)}}; }

json EnterScenery(GameCall& io_Call, const json& i_Parameters)
{
    const std::string scenery = GameParams::Text(i_Parameters, "sceneryId");
    const std::string weaponId = GameParams::Text(i_Parameters, "equippedWeaponId");
    const int64_t adsWatched = GameParams::DecimalInt(i_Parameters, "adWatched", 0, 1000);
    const GameRange* range = io_Call.title.FindRange(scenery);
    if (!range || !range->ranked())
        return EnterCode(2);
    // The client let the player in: any disagreement with the server's records is a desync.
    // A match is played against the opponent the server chose for this range.
    const std::optional<json> opponent = io_Call.State("opponent");
    if (!opponent || opponent->value("scenery", "") != scenery)
        return EnterCode(1);
    const int64_t pick = opponent->value("pick", int64_t{0});
    // The same entry sent again (its answer lost, or the failure dialog's retry) is answered
    // as it was and charged once.
    if (const std::optional<json> open = io_Call.State("openMatch"); open && open->value("pick", int64_t{-1}) == pick)
        return open->value("weapon", "") == weaponId ? EnterCode(0, open->value("fee", int64_t{0})) : EnterCode(1);
    GamePlayer& player = io_Call.player;
    if (player.level() < range->entryLevel)
        return EnterCode(1);
    // The client equips on the device: any weapon the player owns whose sight the range
    // allows plays, as long as it is not worn out.
    const std::vector<OwnedWeapon> weapons = player.LoadWeapons();
    auto weapon = std::find_if(weapons.begin(), weapons.end(), [&](const OwnedWeapon& w) { return w.id == weaponId; });
    const GameWeapon* catalogue = io_Call.title.FindWeapon(weaponId);
    if (weapon == weapons.end() || !catalogue || !range->Allows(catalogue->category) || (!catalogue->basic && weapon->maintenance <= 0))
        return EnterCode(1);
    // The discount counts no more ads than one cycle of the range's ad rule allows.
    int64_t discount = 0;
    if (const GameAds* ads = io_Call.title.FindAds("Ads_Scenario"))
        discount = range->bet * std::min(adsWatched, std::max<int64_t>(0, ads->sequence)) * std::max<int64_t>(0, ads->reward) / 100;
    const int64_t fee = std::max<int64_t>(0, range->bet - discount);
    if (player.Balance(kCoins) < fee)
        return EnterCode(1);
    player.Debit(kCoins, fee);
    io_Call.SetState("openMatch", json{{"scenery", scenery}, {"weapon", weaponId}, {"fee", fee}, {"at", io_Call.rules.Now()}, {"pick", pick},
                                       {"opponentScore", opponent->value("score", 0.0)}});
    return EnterCode(0, fee);
}

const char* kReportKeys[] = {"sceneryId", "weaponId", "result", "playerScore", "opponentScore", "shots", "perfectHit",
                             "targetHit", "adWatched", "isTraining", "matchLeft"};

// The player's counts a match answer shows.
struct MatchCounts
{
    int64_t level = 1, played = 0, won = 0, perfectHits = 0, targetHits = 0, shots = 0;
};

// The answer with nothing won.
json MatchAnswer(const std::string& i_Equipped, int64_t i_Maintenance, const MatchCounts& i_Counts)
{
    return {{"equippedWeapon", i_Equipped}, {"rewardCoins", "0"}, {"xpGained", "0"}, {"levelUp", "0"},
            {"level", GameText::Int(i_Counts.level)}, {"coins_levelUp", "0"}, {"bucks_levelUp", "0"},
            {"weaponMaintenance", GameText::Int(i_Maintenance)}, {"matchPlayed", GameText::Int(i_Counts.played)},
            {"matchWon", GameText::Int(i_Counts.won)}, {"perfectHit", GameText::Int(i_Counts.perfectHits)},
            {"targetHit", GameText::Int(i_Counts.targetHits)}, {"totalShots", GameText::Int(i_Counts.shots)},
            {"Achievements", json::array()}};
}

// The answer with nothing won, from the stored records; the equipped weapon is the one the
// match was played with when the player owns it, else the server's record.
json MatchAnswer(GameCall& io_Call, const std::string& i_WeaponId)
{
    GamePlayer& player = io_Call.player;
    int64_t maintenance = 0;
    std::string equipped = player.EquippedWeapon();
    for (const OwnedWeapon& weapon : player.LoadWeapons())
        if (weapon.id == i_WeaponId)
        {
            maintenance = weapon.maintenance;
            equipped = weapon.id;
            break;
        }
    return MatchAnswer(equipped, maintenance,
                       {player.level(), player.Statistic("matchPlayed"), player.Statistic("matchWon"), player.Statistic("perfectHit"),
                        player.Statistic("targhetHit"), player.Statistic("totalShoot")});
}

json MatchPlayed(GameCall& io_Call, const json& i_Parameters)
{
    const std::string scenery = GameParams::Text(i_Parameters, "sceneryId");
    const std::string weaponId = GameParams::Text(i_Parameters, "weaponId");
    const std::string claimed = GameParams::Text(i_Parameters, "result");
    if (claimed != "won" && claimed != "lost" && claimed != "draw")
        Refuse("result must be won, lost or draw");
    const int64_t shots = GameParams::DecimalInt(i_Parameters, "shots", 0, kMaxShots);
    const int64_t perfectHits = GameParams::DecimalInt(i_Parameters, "perfectHit", 0, shots);
    const int64_t targetHits = GameParams::DecimalInt(i_Parameters, "targetHit", 0, shots);
    if (perfectHits > targetHits)
        Refuse("perfectHit cannot pass targetHit");
    const double playerScore = GameParams::Score(i_Parameters, "playerScore", 0, kMaxScore);
    // The client's view of its opponent is read and never believed: the server holds it.
    GameParams::Score(i_Parameters, "opponentScore", 0, kMaxScore);
    const int64_t adsWatched = GameParams::DecimalInt(i_Parameters, "adWatched", 0, 1000);
    const bool training = GameParams::Flag(i_Parameters, "isTraining");
    const bool left = GameParams::Flag(i_Parameters, "matchLeft");
    // The client's id of the match it reports: every resend of one match carries the same id.
    const std::optional<std::string> matchId = GameParams::OptText(i_Parameters, "matchId");

    json report = json::object();
    for (const char* key : kReportKeys)
        report[key] = GameParams::Object(i_Parameters).value(key, json());
    // Training and tutorial matches are reported without an entry: no prize, no change.
    if (training)
        return MatchAnswer(io_Call, weaponId);
    std::optional<json> last = io_Call.State("lastMatch");
    // A match already counted is answered as it was, even when its resend differs (an ad
    // watched after a lost answer).
    if (matchId && last && last->value("matchId", json()) == json(*matchId))
        return (*last)["answer"];
    std::optional<json> open = io_Call.State("openMatch");
    if (!open)
    {
        // A client that names no match: the answer already given to this very report, sent
        // again after a lost answer.
        if (!matchId && last && (*last)["report"] == report)
            return (*last)["answer"];
        Refuse("no match is open to report");
    }
    if (open->value("scenery", "") != scenery || open->value("weapon", "") != weaponId)
        Refuse("the report does not match the open match");

    const GameRange& range = RankedRange(io_Call.title, scenery);
    // One shot a round; each round scores at most its target's best, and only a hit scores.
    const size_t rounds = range.roundMaxima.size();
    if (static_cast<size_t>(shots) > rounds)
        Refuse("shots cannot pass the range's " + std::to_string(rounds) + " rounds");
    std::vector<double> best = range.roundMaxima;
    std::sort(best.begin(), best.end(), std::greater<double>());
    double most = 0;
    for (int64_t i = 0; i < targetHits; ++i)
        most += best[static_cast<size_t>(i)];
    // The total is rounded to a tenth; a thousandth more is the text form's slack.
    if (playerScore > most + 0.051)
        Refuse("playerScore cannot pass what the hits can score on this range");
    const double opponentScore = open->value("opponentScore", 0.0);
    const MatchOutcome outcome = left || Milli(playerScore) < Milli(opponentScore) ? MatchOutcome::Lost
                                 : Milli(playerScore) > Milli(opponentScore)        ? MatchOutcome::Won
                                                                                    : MatchOutcome::Draw;
    const bool won = outcome == MatchOutcome::Won;
    GamePlayer& player = io_Call.player;

    int64_t prize = 0;
    if (won)
    {
        prize = range.prize;
        if (const GameAds* ads = io_Call.title.FindAds("Ads_Winner"))
            prize += range.prize * std::min(adsWatched, std::max<int64_t>(0, ads->sequence)) * std::max<int64_t>(0, ads->reward) / 100;
    }
    else if (outcome == MatchOutcome::Draw)
        prize = range.prize / 2; // the pot is shared
    const int64_t xp = won ? range.xpWin : outcome == MatchOutcome::Draw ? range.xpDraw : range.xpLose;

    const int64_t oldLevel = player.level();
    const LevelProgress progress = AddExperience(io_Call.title, oldLevel, player.Statistic("xpPoint"), xp);
    int64_t levelCoins = 0;
    int64_t levelBucks = 0;
    for (int64_t n = oldLevel + 1; n <= progress.level && n <= oldLevel + 1000; ++n)
        if (const GameLevel* entry = io_Call.title.FindLevel(n))
        {
            levelCoins += std::max<int64_t>(0, entry->coins);
            levelBucks += std::max<int64_t>(0, entry->bucks);
        }
    player.Credit(kCoins, prize + levelCoins);
    player.Credit(kBucks, levelBucks);

    // The answer shows the counts as stored.
    auto add = [&player](const char* i_Name, int64_t i_Delta) { return player.SetStatistic(i_Name, player.Statistic(i_Name) + i_Delta); };
    MatchCounts counts;
    counts.played = add("matchPlayed", 1);
    counts.won = won ? add("matchWon", 1) : player.Statistic("matchWon");
    counts.perfectHits = add("perfectHit", perfectHits);
    counts.targetHits = add("targhetHit", targetHits);
    counts.shots = add("totalShoot", shots);
    const int64_t chartPoints = won ? 3 : outcome == MatchOutcome::Draw ? 1 : 0;
    add("globalChartPoint", chartPoints);
    AddTournamentPoints(io_Call, range, weaponId, chartPoints);
    counts.level = std::max<int64_t>(1, player.SetStatistic("level", progress.level));
    player.SetStatistic("xpPoint", progress.xp);

    Victories victories = player.LoadVictories();
    GamePlayer::AddVictory(victories, range.category, scenery, weaponId, outcome);
    player.SaveVictories(victories);
    auto [additional, additionalSinceLastPurchase] = player.LoadAdditionalData();
    additional.AddMatch(range.category, weaponId, won);
    additionalSinceLastPurchase.AddMatch(range.category, weaponId, won);
    player.SaveAdditionalData(additional, additionalSinceLastPurchase);

    AchievementStats stats = player.LoadAchievementStats();
    for (int category : {static_cast<int>(GameCategory::All), static_cast<int>(range.category)})
    {
        if (won)
        {
            stats.wins[category] += 1;
            stats.winStreak[category] += 1;
        }
        else
            stats.winStreak[category] = 0;
        stats.centres[category] += perfectHits;
    }
    if (won)
    {
        stats.winsForScenery[scenery] += 1;
        const int64_t margin = static_cast<int64_t>(std::floor(playerScore - opponentScore));
        stats.handicapWins[GameCategory::All][margin] += 1;
        stats.handicapWins[range.category][margin] += 1;
    }
    stats.level = progress.level;
    player.SaveAchievementStats(stats);

    std::vector<OwnedWeapon> weapons = player.LoadWeapons();
    int64_t maintenance = 0;
    for (OwnedWeapon& weapon : weapons)
        if (weapon.id == weaponId)
        {
            const GameWeapon* catalogue = io_Call.title.FindWeapon(weaponId);
            if (catalogue && !catalogue->basic)
                weapon.maintenance = std::max<int64_t>(0, weapon.maintenance - 1);
            maintenance = weapon.maintenance;
            break;
        }
    player.SaveWeapons(weapons);

    const std::vector<std::string> unlocked = UnlockEarnedAchievements(player, io_Call.title, stats);
    // The weapon the player last played with is the one the server's record equips.
    json answer = MatchAnswer(weaponId, maintenance, counts);
    answer["rewardCoins"] = GameText::Int(prize);
    answer["xpGained"] = GameText::Int(xp);
    answer["levelUp"] = GameText::Int(progress.levelsGained);
    answer["coins_levelUp"] = GameText::Int(levelCoins);
    answer["bucks_levelUp"] = GameText::Int(levelBucks);
    answer["Achievements"] = unlocked;
    // A spin of the wheel for every level gained.
    if (progress.levelsGained > 0)
        answer["spinResult"] = DrawWheelSpins(io_Call, std::min<int64_t>(progress.levelsGained, 10));
    player.SetEquippedWeapon(weaponId);
    io_Call.SetState("openMatch", std::nullopt);
    // The opponent is used up: the next match needs a new pick.
    io_Call.SetState("opponent", json{{"pick", open->value("pick", int64_t{0})}});
    json counted = {{"report", report}, {"answer", answer}};
    if (matchId)
        counted["matchId"] = *matchId;
    io_Call.SetState("lastMatch", counted);
    return answer;
}

// An upload as the call sent it, checked against the range alone.
struct CheckedUpload
{
    std::string scenery, file, sha1;
    float total = 0;
};

// Needs nothing stored, so it runs before the call waits for the writer.
CheckedUpload CheckUpload(const GameTitleData& i_Title, const json& i_Parameters)
{
    CheckedUpload upload;
    upload.scenery = GameParams::Text(i_Parameters, "scenary");
    GameParams::Number(i_Parameters, "level", 1, 100000);
    const double score = GameParams::Score(i_Parameters, "score", 0, kMaxScore);
    upload.file = GameParams::Text(i_Parameters, "fileString", ReplayCheck::kMaxTransportBytes);
    upload.sha1 = GameParams::Text(i_Parameters, "sha1", 40);
    GameParams::OptText(i_Parameters, "platform");
    const GameRange& range = RankedRange(i_Title, upload.scenery);
    std::transform(upload.sha1.begin(), upload.sha1.end(), upload.sha1.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (upload.sha1 != Digest::Sha1Hex(upload.file))
        Refuse("sha1 does not match the replay");
    std::string error;
    std::optional<ReplayCheck::Replay> replay = ReplayCheck::Read(upload.file, &error);
    if (!replay)
        Refuse(error);
    // Another player's client plays every round of it back and believes each score: a
    // replay must be one this range can give.
    if (replay->turns != range.roundMaxima.size())
        Refuse("the replay must have the range's " + std::to_string(range.roundMaxima.size()) + " rounds");
    for (size_t i = 0; i < replay->turns; ++i)
    {
        const float turn = replay->turnScores[i];
        if (turn != -1.0f && (turn < 0 || turn > range.roundMaxima[i] + 0.001))
            Refuse("round " + std::to_string(i + 1) + " of the replay scores more than its target allows");
    }
    upload.total = ReplayCheck::MatchTotal(replay->turnScores, replay->turns);
    if (Milli(score) != Milli(upload.total))
        Refuse("score is not the total of the replay's rounds");
    return upload;
}

json WriteReplay(GameCall& io_Call, const json&, const CheckedUpload& i_Upload)
{
    // Only the match being played is recorded: the upload comes before its report.
    std::optional<json> open = io_Call.State("openMatch");
    if (!open || open->value("scenery", "") != i_Upload.scenery)
        Refuse("no match on this range to record");
    const std::string& owner = io_Call.player.account();
    io_Call.db.Prepare("INSERT INTO game_replays(scenery, level, owner, file, sha1, seed_profile, created, score) VALUES(?, ?, ?, ?, ?, NULL, ?, ?)")
        .BindAll(i_Upload.scenery, io_Call.player.level(), owner, i_Upload.file, i_Upload.sha1, io_Call.rules.Now(),
                 static_cast<double>(i_Upload.total))
        .Run();
    io_Call.db.Prepare("DELETE FROM game_replays WHERE owner = ? AND scenery = ? AND id NOT IN"
                       " (SELECT id FROM game_replays WHERE owner = ? AND scenery = ? ORDER BY id DESC LIMIT ?)")
        .BindAll(owner, i_Upload.scenery, owner, i_Upload.scenery, kMaxReplaysPerRange)
        .Run();
    return json::object();
}

// The total of a stored replay on its range as a match shows it; nothing for a replay that
// does not read.
std::optional<double> StoredTotal(const GameTitleData& i_Title, const std::string& i_Scenery, const std::string& i_File)
{
    const std::optional<ReplayCheck::Replay> replay = ReplayCheck::Read(i_File, nullptr);
    if (!replay)
        return std::nullopt;
    const GameRange* range = i_Title.FindRange(i_Scenery);
    return ReplayCheck::MatchTotal(replay->turnScores, range ? range->roundMaxima.size() : replay->turns);
}
}

void LoadSeedReplays(Database& io_Db, const std::string& i_DataDir, const GameTitleData& i_Title)
{
    // Replays stored before their totals were kept get them once.
    std::vector<std::tuple<int64_t, std::string, std::string>> unscored;
    for (auto q = io_Db.Prepare("SELECT id, scenery, file FROM game_replays WHERE score IS NULL AND seed_profile IS NULL"); q.Step();)
        unscored.emplace_back(q.Int(0), q.Text(1), q.Text(2));
    for (const auto& [id, scenery, file] : unscored)
        if (const std::optional<double> total = StoredTotal(i_Title, scenery, file))
            io_Db.Prepare("UPDATE game_replays SET score = ? WHERE id = ?").BindAll(*total, id).Run();

    const std::string path = i_DataDir + "/Service/SeedReplays.json";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    std::stringstream text;
    text << in.rdbuf();
    const json document = json::parse(text.str(), nullptr, false);
    if (!document.is_object() || !document.contains("replays") || !document["replays"].is_array())
        throw std::runtime_error(path + " holds no list of replays");
    io_Db.Run("DELETE FROM game_replays WHERE seed_profile IS NOT NULL");
    for (const json& seed : document["replays"])
    {
        if (!seed.is_object() || !seed.value("scenery", json()).is_string() || !seed.value("level", json()).is_number_integer() ||
            !seed.value("file", json()).is_string() || !seed.value("owner", json()).is_object() || !seed["owner"].value("id", json()).is_string())
            throw std::runtime_error(path + " has a malformed replay entry");
        const std::string scenery = seed["scenery"].get<std::string>();
        const std::string file = seed["file"].get<std::string>();
        // A seed that does not read is kept out of the draw (the content tests name it).
        const std::optional<double> total = StoredTotal(i_Title, scenery, file);
        auto insert = io_Db.Prepare("INSERT INTO game_replays(scenery, level, owner, file, sha1, seed_profile, created, score)"
                                    " VALUES(?, ?, ?, ?, ?, ?, 0, ?)");
        insert.BindAll(scenery, seed["level"].get<int64_t>(), seed["owner"]["id"].get<std::string>(), file, Digest::Sha1Hex(file), seed["owner"].dump());
        if (total)
            insert.Bind(7, *total);
        else
            insert.BindNull(7);
        insert.Run();
    }
}

void RegisterMatchFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<const GameRules> i_Rules)
{
    using Access = CloudFunctionRegistry::Access;
    // What each reads of the player's records is read and made ready on a reader first.
    o_Registry.Register("selectOpponent", GameFunction(i_Rules, SelectOpponent), Access::Writes, {}, SearchOpponents);
    o_Registry.Register("EnterScenery", GameFunction(i_Rules, EnterScenery), Access::Writes, {},
                        GameReading([](GamePlayer& io_Player) { io_Player.LoadWeapons(); }, {"opponent", "openMatch"}));
    o_Registry.Register("MatchPlayed", GameFunction(i_Rules, MatchPlayed), Access::Writes, {},
                        GameReading(
                            [](GamePlayer& io_Player) {
                                io_Player.LoadVictories();
                                io_Player.LoadAdditionalData();
                                io_Player.LoadAchievementStats();
                                io_Player.LoadWeapons();
                                io_Player.LoadAchievements();
                            },
                            {"lastMatch", "openMatch"}));
    RegisterCheckedGameFunction(o_Registry, "WriteReplay", i_Rules, CheckUpload, WriteReplay);
}
