/*
 * Holds the account rules: keeping a device report, setting up a new account, changing name and
 * picture, unlocking the tutorial's achievement and judging a client's version. Each rule takes
 * the call's view and its parameters and answers with JSON; bad parameters throw or answer "FAIL".
 * CheckUser has to run before UnlockAchievement can succeed, because it stores the achievement
 * entry that the other one changes. Its "accountCreated" mark is also what PurchaseCrate asks for
 * before it sells anything.
 */
#include "service/ServiceError.h"
#include "service/game/GameFunctions.h"

#include <algorithm>
#include <cctype>

namespace
{
using nlohmann::json;

constexpr const char* kFirstWeapon = "Weap01_Iron";
// The one achievement a client may unlock itself; CheckUser stores an entry for it even when the
// title data does not list it.
constexpr const char* kTutorialAchievement = "Ach029";
// These texts are the keys the statistics are stored under, so a changed spelling would start a
// different statistic.
constexpr const char* kStatisticNames[8] = {"globalChartPoint", "level", "matchPlayed", "matchWon", "perfectHit", "targhetHit", "totalShoot", "xpPoint"};

// The device report's members; anything else is dropped.
constexpr const char* kDeviceKeys[] = {"deviceModel", "deviceName", "deviceType", "operatingSystem", "operatingSystemFamily",
                                       "customId", "deviceUniqueIdentifier", "loginType", "appVersion"};

// Code points of valid UTF-8 without control characters; nothing otherwise.
std::optional<size_t> PrintableLength(const std::string& i_Text)
{
    size_t count = 0;
    for (size_t i = 0; i < i_Text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(i_Text[i]);
        // The lead byte's top bits give the sequence length: 0x41 gives 1, 0xC3 (0xC3 >> 5 is 6)
        // gives 2, 0xE2 gives 3. A continuation byte such as 0x80 cannot start a character and
        // gives 0.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Checked before the loop below reads i + k, so a sequence cut off by the end of the text
        // is refused instead of read past it.
        if (length == 0 || i + length > i_Text.size())
            return std::nullopt;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(i_Text[i + k]) >> 6) != 0x2)
                return std::nullopt;
        if (length == 1 && (c < 0x20 || c == 0x7F))
            return std::nullopt;
        i += length;
        ++count;
    }
    return count;
}

// Accepts an empty text, which UpdatePlayerInfo passes when no picture is given, or an http or
// https address with something after the slashes.
bool IsPictureAddress(const std::string& i_Url)
{
    if (i_Url.empty())
        return true;
    std::string lower = i_Url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0)
        return false;
    const size_t host = lower.rfind("https://", 0) == 0 ? 8 : 7;
    if (i_Url.size() <= host)
        return false;
    // Taking the bytes as unsigned keeps those from 0x80 up out of the test for blanks and control
    // characters.
    return std::none_of(i_Url.begin(), i_Url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

// Dotted version numbers compared part by part, missing parts counting as 0; nothing for a
// text that is not such a version.
std::optional<std::vector<int64_t>> VersionParts(const std::string& i_Text)
{
    std::vector<int64_t> parts;
    size_t start = 0;
    while (true)
    {
        const size_t end = i_Text.find('.', start);
        // "2.10" gives the parts 2 and 10. An empty piece, as in "1..2" or after a closing dot, is
        // no number and makes the whole text no version.
        std::optional<int64_t> number = GameText::ParseInt(i_Text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!number || *number < 0)
            return std::nullopt;
        parts.push_back(*number);
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

json UploadDeviceAndOSInfo(GameCall& io_Call, const json& i_Parameters)
{
    // Starts from an empty object, so a member missing from this report is not carried over from
    // an earlier one.
    json device = json::object();
    for (const char* key : kDeviceKeys)
        if (std::optional<std::string> value = GameParams::OptText(i_Parameters, key, 256))
            device[key] = *value;
    device["updated"] = io_Call.rules.Now();
    io_Call.SetState("device", device);
    return json::object();
}

// Sets up the player's starting records once. The mark is written last, so a setup that throws on
// the way leaves no mark and the next call starts again from the first step.
json CheckUser(GameCall& io_Call, const json&)
{
    if (io_Call.State("accountCreated"))
        return "CHECK_COMPLETED";
    GamePlayer& player = io_Call.player;
    OwnedWeapon first;
    first.id = kFirstWeapon;
    // A new weapon starts with the catalogue's full maintenance; without a catalogue entry the
    // field keeps its default.
    if (const GameWeapon* weapon = io_Call.title.FindWeapon(kFirstWeapon))
        first.maintenance = weapon->maintenance;
    player.SaveWeapons({first});
    player.SetEquippedWeapon(kFirstWeapon);
    std::vector<AchievementEntry> achievements;
    // A goal id listed twice in the title data still gets one entry, at state 0.
    for (const GameAchievement& goal : io_Call.title.achievements)
        if (std::none_of(achievements.begin(), achievements.end(), [&](const AchievementEntry& a) { return a.id == goal.id; }))
            achievements.push_back({goal.id, 0});
    // The tutorial's achievement tells the client whether the tutorial is still to play.
    if (std::none_of(achievements.begin(), achievements.end(), [](const AchievementEntry& a) { return a.id == kTutorialAchievement; }))
        achievements.push_back({kTutorialAchievement, 0});
    player.SaveAchievements(achievements);
    player.store().SetUserValue(player.account(), "LastUnlockedAchievements", "[]");
    AchievementStats stats;
    stats.level = 1;
    player.SaveAchievementStats(stats);
    player.SaveVictories(Victories{});
    player.SaveAdditionalData(AdditionalSet{}, AdditionalSet{});
    player.SaveCrateData(CrateSet{}, CrateSet{});
    player.store().SetUserValue(player.account(), "PremiumTournamentData", "{}");
    // The level starts at 1, as in the achievement counters above; the others are stored at 0, so
    // they exist from the start.
    for (const char* name : kStatisticNames)
        player.SetStatistic(name, std::string(name) == "level" ? 1 : 0);
    io_Call.SetState("accountCreated", io_Call.rules.Now());
    return "CHECK_COMPLETED";
}

// Both values are checked before either is stored, so a refused picture leaves the old name in
// place. A missing picture stores an empty address.
json UpdatePlayerInfo(GameCall& io_Call, const json& i_Parameters)
{
    const std::string name = GameParams::Text(i_Parameters, "playerName", 200);
    const std::string picture = GameParams::OptText(i_Parameters, "profileImageUrl", 2048).value_or("");
    const std::optional<size_t> length = PrintableLength(name);
    // The limits count code points, not bytes: "Zoë" takes 4 bytes but counts as 3 and is
    // accepted.
    if (!length || *length < 3 || *length > 25)
        throw ServiceError(ServiceErrorCode::InvalidParams, "playerName must have 3 to 25 printable characters", {{"playerName", json::array({"length"})}});
    if (!IsPictureAddress(picture))
        throw ServiceError(ServiceErrorCode::InvalidParams, "profileImageUrl must be an http or https address", {{"profileImageUrl", json::array({"address"})}});
    io_Call.player.store().SetUserValue(io_Call.player.account(), "PlayerName", name);
    io_Call.player.store().SetUserValue(io_Call.player.account(), "profileImageUrl", picture);
    return "OK";
}

json UnlockAchievement(GameCall& io_Call, const json& i_Parameters)
{
    const std::string id = GameParams::Text(i_Parameters, "achievementId");
    // Every other achievement is unlocked by the server's own counting; a client could
    // otherwise unlock any reward it liked.
    if (id != kTutorialAchievement)
        return "FAIL";
    std::vector<AchievementEntry> achievements = io_Call.player.LoadAchievements();
    auto entry = std::find_if(achievements.begin(), achievements.end(), [&](const AchievementEntry& a) { return a.id == id; });
    // Only the step from 0 to 1 is allowed. A repeated call answers "FAIL" and cannot turn a
    // collected achievement (state 2) back into a collectable one.
    if (entry == achievements.end() || entry->state != 0)
        return "FAIL";
    entry->state = 1;
    io_Call.player.SaveAchievements(achievements);
    io_Call.player.AppendLastUnlocked({id});
    AchievementStats stats = io_Call.player.LoadAchievementStats();
    stats.tutorialCompleted = true;
    io_Call.player.SaveAchievementStats(stats);
    return "OK";
}

json CheckClientVersion(GameCall& io_Call, const json& i_Parameters)
{
    const std::string version = GameParams::Text(i_Parameters, "clientVersion", 32);
    const std::string platform = GameParams::OptText(i_Parameters, "clientPlatform", 32).value_or("android");
    // A platform other than "ios", or none at all, is measured against the Android minimum.
    const std::string& minimum = platform == "ios" ? io_Call.title.minIOSVersion : io_Call.title.minAndroidVersion;
    if (minimum.empty())
        return {{"code", "OK"}};
    std::optional<std::vector<int64_t>> have = VersionParts(version);
    std::optional<std::vector<int64_t>> need = VersionParts(minimum);
    // Tested before the client's own version, so with an unreadable minimum even an unreadable
    // client version passes.
    if (!need)
        return {{"code", "OK"}}; // a minimum that is no version holds nobody back
    if (!have)
        return {{"code", "FAIL"}};
    // Vectors compare part by part, and a shorter one that matches so far ranks lower. Without the
    // zeros "1.2" would fail against a minimum of "1.2.0". As parts are numbers, "1.10" ranks
    // above "1.9".
    const size_t count = std::max(have->size(), need->size());
    have->resize(count, 0);
    need->resize(count, 0);
    return {{"code", *have < *need ? "FAIL" : "OK"}};
}
}

void RegisterAccountFunctions(CloudFunctionRegistry& o_Registry, std::shared_ptr<const GameRules> i_Rules)
{
    o_Registry.Register("UploadDeviceAndOSInfo", GameFunction(i_Rules, UploadDeviceAndOSInfo));
    o_Registry.Register("CheckUser", GameFunction(i_Rules, CheckUser));
    o_Registry.Register("UpdatePlayerInfo", GameFunction(i_Rules, UpdatePlayerInfo));
    o_Registry.Register("UnlockAchievement", GameFunction(i_Rules, UnlockAchievement));
    o_Registry.Register("CheckClientVersion", GameFunction(i_Rules, CheckClientVersion));
}
