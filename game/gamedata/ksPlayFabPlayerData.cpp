#include "game/gamedata/ksPlayFabPlayerData.h"

#include "game/backend/data/PlayFabData.h"
#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/gamedata/playerdata/ksPDJson.h"
#include "game/gamedata/rules/GameCategoryUtils.h"
#include "game/gamedata/rules/WeaponUtils.h"

#include <array>
#include <memory>
#include <utility>

using nlohmann::json;
using nlohmann::ordered_json;
using Kestrune::GameCategory;

namespace
{
const std::string kProfileImageKey = "profileImageUrl";
const std::string kPlayerWeaponKey = "playerweapon";
const std::string kAchievementKey = "achievement";
const std::string kAchievementStatsKey = "AchievementStats";
const std::string kLastUnlockedAchievementsKey = "LastUnlockedAchievements";
const std::string kTournamentStatsKey = "TournamentStats";
const std::string kAdditionalDataKey = "PlayerAdditionalData";
const std::string kCratesDataKey = "PlayerCratesData";
const std::string kEquippedWeaponKey = "EquippedWeapon";
const std::string kVictoriesKey = "Victories";
const std::string kPlayerNameKey = "PlayerName";
const std::string kPremiumTournamentDataKey = "PremiumTournamentData";

BackendError UnreadableData(const std::string& i_Message)
{
    BackendError error;
    error.code = BackendError::kMalformedAnswer;
    error.errorName = "MalformedAnswer";
    error.message = "player data: " + i_Message;
    return error;
}

std::string Decimal(int32_t i_Value) { return std::to_string(i_Value); }

// The categories written per category, in their stored order.
constexpr std::array<GameCategory, 3> kWrittenCategories = {GameCategory::Iron, GameCategory::Acog, GameCategory::Tele};

// A counter family of "AchievementStats": the overall member and its three category twins.
struct StatsFamily
{
    const char* member;
    void (ksPDAchievementStats::*set)(GameCategory, int32_t);
    int32_t (ksPDAchievementStats::*get)(GameCategory) const;
};
const std::array<StatsFamily, 5> kStatsFamilies = {{
    {"Vinto_X_Sfide", &ksPDAchievementStats::SetWins, &ksPDAchievementStats::GetWins},
    {"Vinto_X_Sfide_Consecutive", &ksPDAchievementStats::SetWinStreak, &ksPDAchievementStats::GetWinStreak},
    {"Centri_X", &ksPDAchievementStats::SetCenters, &ksPDAchievementStats::GetCenters},
    {"Sblocca_X_Armi", &ksPDAchievementStats::SetUnlockedWeapons, &ksPDAchievementStats::GetUnlockedWeapons},
    {"Esegui_X_Manutenzioni", &ksPDAchievementStats::SetMaintenance, &ksPDAchievementStats::GetMaintenance},
}};
constexpr std::array<GameCategory, 4> kStatsCategories = {GameCategory::All, GameCategory::Iron, GameCategory::Acog, GameCategory::Tele};
const char* const kLevelMember = "Raggiungi_Il_Livello_X";
const char* const kTutorialMember = "CompletaTurorial";
const char* const kSceneryWinsMember = "Vinto_X_Sfide_Scenario_Y";
const char* const kHandicapMember = "Vinto_X_Sfide_con_Z_Scarto";

// The member name of a category twin: the overall name for All, else "_iron" and so on.
std::string StatsMember(const char* i_Base, GameCategory i_Category)
{
    std::string name = i_Base;
    if (i_Category != GameCategory::All)
        name += "_" + Kestrune::GameCategoryUtils::GetGameCategory(i_Category, true);
    return name;
}

// A member holding the JSON text of a map to integers. Absent, null or empty text is an
// empty map; a value that is not such a text throws.
std::vector<std::pair<std::string, int32_t>> ReadEmbeddedIntMap(const json& i_Object, const std::string& i_Member)
{
    std::vector<std::pair<std::string, int32_t>> entries;
    const json* member = PlayFabUtils::FindMember(&i_Object, i_Member);
    if (!member || member->is_null())
        return entries;
    if (!member->is_string())
        throw JsonReadError(i_Member + " is " + member->type_name() + ", not a text");
    const std::string& text = member->get_ref<const std::string&>();
    if (text.empty())
        return entries;
    const std::optional<json> map = PlayFabUtils::DeserializeObject(text, JsonKind::Object);
    if (!map)
        return entries;
    for (const auto& [key, value] : map->items())
    {
        if (value.is_string())
            entries.emplace_back(key, ksPlayFabUtils::ParseInt(value.get_ref<const std::string&>()));
        else if (value.is_number_integer())
            entries.emplace_back(key, PlayFabUtils::GetInt(*map, key));
        else if (value.is_null())
            entries.emplace_back(key, 0);
        else
            throw JsonReadError(i_Member + " holds " + value.type_name() + " for " + key);
    }
    return entries;
}
}

void ksPlayFabPlayerData::ClearData()
{
    m_ProfileImage.Clear();
    m_PlayerWeapons.Clear();
    m_Achievements.Clear();
    m_AchievementStats.Clear();
    m_LastUnlockedAchievements.Clear();
    m_AdditionalData.Clear();
    m_CrateData.Clear();
    m_EquippedWeapon.Clear();
    m_Victories.Clear();
    m_PlayerName.Clear();
    m_PremiumTournamentData.Clear();
}

void ksPlayFabPlayerData::RefreshData(Keys i_Keys, SuccessCallback i_OnSuccess, FailureCallback i_OnFail)
{
    // The mirror lives as long as the back-end layer, which outlives every data request.
    PlayFabData::GetPlayerDataMain(
        std::move(i_Keys),
        [this, onSuccess = std::move(i_OnSuccess), onFail = i_OnFail](const std::vector<PlayFabEntry>& i_Entries) {
            try
            {
                ParsePlayerData(&i_Entries);
            }
            catch (const std::exception& e)
            {
                const BackendError error = UnreadableData(e.what());
                if (onFail)
                    onFail(&error);
                return;
            }
            if (onSuccess)
                onSuccess();
        },
        [onFail = i_OnFail](const BackendError* i_Error) {
            if (onFail)
                onFail(i_Error);
        },
        true);
}

ksPlayFabPlayerData::Reader ksPlayFabPlayerData::FindReader(const std::string& i_Key, bool& o_Known)
{
    o_Known = true;
    if (i_Key == kProfileImageKey)
        return &ksPlayFabPlayerData::ParseProfileImage;
    if (i_Key == kPlayerWeaponKey)
        return &ksPlayFabPlayerData::ParsePlayerWeapons;
    if (i_Key == kAchievementKey)
        return &ksPlayFabPlayerData::ParseAchievements;
    if (i_Key == kAchievementStatsKey)
        return &ksPlayFabPlayerData::ParseAchievementStats;
    if (i_Key == kLastUnlockedAchievementsKey)
        return &ksPlayFabPlayerData::ParseLastUnlockedAchievements;
    // Recognised and left unread: nothing in the game reads these records from a download.
    if (i_Key == kTournamentStatsKey || i_Key == kAdditionalDataKey || i_Key == kCratesDataKey)
        return nullptr;
    if (i_Key == kEquippedWeaponKey)
        return &ksPlayFabPlayerData::ParseEquippedWeapon;
    if (i_Key == kVictoriesKey)
        return &ksPlayFabPlayerData::ParseVictories;
    if (i_Key == kPlayerNameKey)
        return &ksPlayFabPlayerData::ParsePlayerName;
    if (i_Key == kPremiumTournamentDataKey)
        return &ksPlayFabPlayerData::ParsePremiumTournamentData;
    o_Known = false;
    return nullptr;
}

void ksPlayFabPlayerData::ParsePlayerData(const std::vector<PlayFabEntry>* i_Entries)
{
    if (!i_Entries)
        return;
    for (const PlayFabEntry& entry : *i_Entries)
    {
        bool known = false;
        const Reader reader = FindReader(entry.name(), known);
        if (!reader)
            continue;
        try
        {
            (this->*reader)(ksPDJson::StoredText(entry.value()));
        }
        catch (const std::exception& e)
        {
            // A half-read record would mix this answer with the last one: leave it empty.
            (this->*reader)(std::nullopt);
            throw JsonReadError("\"" + entry.name() + "\": " + e.what());
        }
    }
}

void ksPlayFabPlayerData::Save(SuccessCallback i_OnSuccess, FailureCallback i_OnFail)
{
    PlayFabData::SetPlayerDataMain(
        SerializeData(),
        [this, onSuccess = std::move(i_OnSuccess)] {
            m_OnSavedEvent.Raise();
            if (onSuccess)
                onSuccess();
        },
        [onFail = std::move(i_OnFail)](const BackendError* i_Error) {
            if (onFail)
                onFail(i_Error);
        });
}

std::map<std::string, std::string> ksPlayFabPlayerData::SerializeData() const
{
    // The store's map keeps no order of its own; the order of writing is that of the keys below.
    std::map<std::string, std::string> data;
    data[kProfileImageKey] = m_ProfileImage.url();
    data[kPlayerWeaponKey] = SerializePlayerWeapons();
    data[kAchievementKey] = SerializeAchievements();
    data[kAchievementStatsKey] = SerializeAchievementStats();
    data[kEquippedWeaponKey] = m_EquippedWeapon.weaponId();
    data[kVictoriesKey] = SerializeVictories();
    data[kPlayerNameKey] = m_PlayerName.playerName();
    return data;
}

// ---- Picture, weapons, equipped weapon, name

void ksPlayFabPlayerData::ParseProfileImage(const std::optional<std::string>& i_Value)
{
    m_ProfileImage.SetUrl(i_Value.value_or(""));
}

void ksPlayFabPlayerData::ParsePlayerWeapons(const std::optional<std::string>& i_Value)
{
    m_PlayerWeapons.Clear();
    // Read whole before anything changes, so a bad element leaves no half list behind.
    std::vector<std::pair<std::unique_ptr<ksPDPlayerWeapon>, bool>> weapons;
    const std::optional<json> document = PlayFabUtils::DeserializeObject(i_Value, JsonKind::Object);
    const json* list = document ? PlayFabUtils::ReadJsonArray(*document, kPlayerWeaponKey) : nullptr;
    if (!list)
        return;
    for (const json& element : *list)
    {
        if (!ksPDJson::IsPresentObject(element))
            continue;
        auto weapon = std::make_unique<ksPDPlayerWeapon>(ksPlayFabUtils::ReadString(element, "weaponId"));
        weapon->SetMaintenance(ksPlayFabUtils::ReadInt(element, "maintenance"));
        const bool equipped = ksPlayFabUtils::ReadInt(element, "state") == 4;
        weapon->SetPrecisionStep(ksPlayFabUtils::ReadInt(element, "precisionStep"));
        weapon->SetRangeStep(ksPlayFabUtils::ReadInt(element, "rangeStep"));
        weapon->SetZoomStep(ksPlayFabUtils::ReadInt(element, "zoomStep"));
        weapon->SetReliabilityStep(ksPlayFabUtils::ReadInt(element, "reliabilityStep"));
        weapon->SetTimeStep(ksPlayFabUtils::ReadInt(element, "timeStep"));
        weapons.emplace_back(std::move(weapon), equipped);
    }
    for (auto& [weapon, equipped] : weapons)
    {
        const std::string id = weapon->id();
        m_PlayerWeapons.AddWeapon(std::move(weapon));
        // The stored mark decides only while no weapon is equipped.
        if (equipped && m_EquippedWeapon.weaponId().empty())
            m_EquippedWeapon.SetWeaponId(id);
    }
}

void ksPlayFabPlayerData::ParseEquippedWeapon(const std::optional<std::string>& i_Value)
{
    // Emptied silently first, so a stored id raises the change event even when it is the id held.
    m_EquippedWeapon.Clear();
    if (i_Value)
        m_EquippedWeapon.SetWeaponId(*i_Value);
}

void ksPlayFabPlayerData::ParsePlayerName(const std::optional<std::string>& i_Value)
{
    m_PlayerName.Clear();
    if (i_Value)
        m_PlayerName.SetPlayerName(*i_Value);
}

std::string ksPlayFabPlayerData::SerializePlayerWeapons() const
{
    ordered_json list = ordered_json::array();
    for (int i = 0; i < m_PlayerWeapons.weaponCount(); ++i)
    {
        const ksPDPlayerWeapon& weapon = *m_PlayerWeapons.GetWeapon(i);
        const Kestrune::WeaponUtils::StatIds ids = Kestrune::WeaponUtils::GetStatIds(weapon);
        ordered_json element;
        element["id"] = weapon.id();
        element["weaponId"] = weapon.id();
        element["name"] = weapon.id();
        element["maintenance"] = Decimal(weapon.maintenance());
        element["precisionId"] = ids.precision;
        element["rangeId"] = ids.range;
        element["zoomId"] = ids.zoom;
        element["reliabilityId"] = ids.reliability;
        element["precisionStep"] = Decimal(weapon.precisionStep());
        element["rangeStep"] = Decimal(weapon.rangeStep());
        element["zoomStep"] = Decimal(weapon.zoomStep());
        element["reliabilityStep"] = Decimal(weapon.reliabilityStep());
        element["timeStep"] = Decimal(weapon.timeStep());
        list.push_back(std::move(element));
    }
    ordered_json document;
    document[kPlayerWeaponKey] = std::move(list);
    return PlayFabUtils::SerializeObject(document);
}

// ---- Achievements

void ksPlayFabPlayerData::ParseAchievements(const std::optional<std::string>& i_Value)
{
    m_Achievements.Clear();
    std::vector<std::unique_ptr<ksPDAchievement>> achievements;
    const std::optional<json> list = PlayFabUtils::DeserializeObject(i_Value, JsonKind::Array);
    if (!list)
        return;
    for (const json& element : *list)
    {
        if (!ksPDJson::IsPresentObject(element))
            continue;
        auto achievement = std::make_unique<ksPDAchievement>(ksPlayFabUtils::ReadString(element, "id"));
        // Stored as the state minus 1; set before the record joins the list, so loading raises
        // nothing on the list.
        const int64_t stored = ksPlayFabUtils::ReadInt(element, "state");
        achievement->SetState(static_cast<Kestrune::AchievementState>(static_cast<int32_t>(stored + 1)));
        achievements.push_back(std::move(achievement));
    }
    for (auto& achievement : achievements)
        m_Achievements.AddAchievement(std::move(achievement));
}

void ksPlayFabPlayerData::ParseLastUnlockedAchievements(const std::optional<std::string>& i_Value)
{
    m_LastUnlockedAchievements.Clear();
    ksPDLastUnlockedAchievements read;
    const std::optional<json> list = PlayFabUtils::DeserializeObject(i_Value, JsonKind::Array);
    if (!list)
        return;
    for (const json& element : *list)
        if (ksPDJson::IsPresentObject(element))
            read.AddAchievement(ksPDLastUnlockedAchievement(PlayFabUtils::GetString(element, "id").value_or("")));
    m_LastUnlockedAchievements = std::move(read);
}

void ksPlayFabPlayerData::ParseAchievementStats(const std::optional<std::string>& i_Value)
{
    m_AchievementStats.Clear();
    const std::optional<json> document = PlayFabUtils::DeserializeObject(i_Value, JsonKind::Object);
    if (!document)
        return;
    ksPDAchievementStats stats;
    // The twenty-two plain members are read before anything is stored.
    std::array<std::array<int32_t, 4>, 5> counters{};
    for (size_t f = 0; f < kStatsFamilies.size(); ++f)
        for (size_t c = 0; c < kStatsCategories.size(); ++c)
            counters[f][c] = ksPlayFabUtils::ReadInt(*document, StatsMember(kStatsFamilies[f].member, kStatsCategories[c]));
    const int32_t level = ksPlayFabUtils::ReadInt(*document, kLevelMember);
    const int32_t tutorial = ksPlayFabUtils::ReadInt(*document, kTutorialMember);
    for (size_t f = 0; f < kStatsFamilies.size(); ++f)
        for (size_t c = 0; c < kStatsCategories.size(); ++c)
            (stats.*kStatsFamilies[f].set)(kStatsCategories[c], counters[f][c]);
    stats.SetLevel(level);
    stats.SetTutorialCompleted(tutorial > 0);
    for (const auto& [sceneryId, wins] : ReadEmbeddedIntMap(*document, kSceneryWinsMember))
        stats.SetWinForScenery(sceneryId, wins);
    for (GameCategory category : {GameCategory::All, GameCategory::Acog, GameCategory::Tele, GameCategory::Iron})
        for (const auto& [handicap, wins] : ReadEmbeddedIntMap(*document, StatsMember(kHandicapMember, category)))
            stats.SetHandicapWins(category, ksPlayFabUtils::ParseInt(handicap), wins);
    m_AchievementStats = std::move(stats);
}

std::string ksPlayFabPlayerData::SerializeAchievements() const
{
    ordered_json list = ordered_json::array();
    for (int i = 0; i < m_Achievements.achievementCount(); ++i)
    {
        const ksPDAchievement& achievement = *m_Achievements.GetAchievement(i);
        ordered_json element;
        element["id"] = achievement.id();
        element["state"] = std::to_string(static_cast<int64_t>(achievement.state()) - 1);
        list.push_back(std::move(element));
    }
    return PlayFabUtils::SerializeObject(list);
}

std::string ksPlayFabPlayerData::SerializeAchievementStats() const
{
    ordered_json document = ordered_json::object();
    for (const StatsFamily& family : kStatsFamilies)
        for (GameCategory category : kStatsCategories)
            document[StatsMember(family.member, category)] = Decimal((m_AchievementStats.*family.get)(category));
    document[kLevelMember] = Decimal(m_AchievementStats.level());
    document[kTutorialMember] = m_AchievementStats.tutorialCompleted() ? "1" : "0";
    ordered_json sceneries = ordered_json::object();
    for (const std::string& sceneryId : m_AchievementStats.winForSceneryKeys())
        sceneries[sceneryId] = Decimal(m_AchievementStats.GetWinForScenery(sceneryId));
    document[kSceneryWinsMember] = PlayFabUtils::SerializeObject(sceneries);
    for (GameCategory category : kStatsCategories)
    {
        ordered_json handicaps = ordered_json::object();
        if (const std::optional<std::vector<int32_t>> keys = m_AchievementStats.GetHandicapWinKeys(category))
            for (int32_t handicap : *keys)
                handicaps[Decimal(handicap)] = Decimal(m_AchievementStats.GetHandicapWins(category, handicap));
        document[StatsMember(kHandicapMember, category)] = PlayFabUtils::SerializeObject(handicaps);
    }
    return PlayFabUtils::SerializeObject(document);
}

// ---- Victories

void ksPlayFabPlayerData::ParseVictories(const std::optional<std::string>& i_Value)
{
    m_Victories.Clear();
    const std::optional<json> document = PlayFabUtils::DeserializeObject(i_Value, JsonKind::Object);
    if (!document)
        return;
    ksPDVictories victories;
    victories.SetMatch(ksPlayFabUtils::ReadInt(*document, "match"));
    victories.SetWin(ksPlayFabUtils::ReadInt(*document, "win"));
    victories.SetDraw(ksPlayFabUtils::ReadInt(*document, "draw"));
    victories.SetLose(ksPlayFabUtils::ReadInt(*document, "lose"));
    // Each entry of a list: its id and the four counters, set with that kind's setters.
    const auto readList = [&](const char* i_Member, const auto& i_Store) {
        const json* list = PlayFabUtils::ReadJsonArray(*document, i_Member);
        if (!list)
            return;
        for (const json& element : *list)
        {
            if (!ksPDJson::IsPresentObject(element))
                continue;
            i_Store(PlayFabUtils::GetString(element, "id").value_or(""), ksPlayFabUtils::ReadInt(element, "match"),
                    ksPlayFabUtils::ReadInt(element, "win"), ksPlayFabUtils::ReadInt(element, "draw"), ksPlayFabUtils::ReadInt(element, "lose"));
        }
    };
    readList("categories", [&](const std::string& i_Id, int32_t i_Match, int32_t i_Win, int32_t i_Draw, int32_t i_Lose) {
        const GameCategory category = Kestrune::GameCategoryUtils::GetGameCategory(i_Id);
        victories.SetMatchForCategory(category, i_Match);
        victories.SetWinForCategory(category, i_Win);
        victories.SetDrawForCategory(category, i_Draw);
        victories.SetLoseForCategory(category, i_Lose);
    });
    readList("sceneries", [&](const std::string& i_Id, int32_t i_Match, int32_t i_Win, int32_t i_Draw, int32_t i_Lose) {
        victories.SetMatchForScenery(i_Id, i_Match);
        victories.SetWinForScenery(i_Id, i_Win);
        victories.SetDrawForScenery(i_Id, i_Draw);
        victories.SetLoseForScenery(i_Id, i_Lose);
    });
    readList("weapons", [&](const std::string& i_Id, int32_t i_Match, int32_t i_Win, int32_t i_Draw, int32_t i_Lose) {
        victories.SetMatchForWeapon(i_Id, i_Match);
        victories.SetWinForWeapon(i_Id, i_Win);
        victories.SetDrawForWeapon(i_Id, i_Draw);
        victories.SetLoseForWeapon(i_Id, i_Lose);
    });
    m_Victories = std::move(victories);
}

std::string ksPlayFabPlayerData::SerializeVictories() const
{
    const auto entry = [](const std::string& i_Id, int32_t i_Match, int32_t i_Win, int32_t i_Draw, int32_t i_Lose) {
        ordered_json element;
        element["id"] = i_Id;
        element["match"] = Decimal(i_Match);
        element["win"] = Decimal(i_Win);
        element["draw"] = Decimal(i_Draw);
        element["lose"] = Decimal(i_Lose);
        return element;
    };
    const ksPDVictories& v = m_Victories;
    ordered_json document;
    document["match"] = Decimal(v.match());
    document["win"] = Decimal(v.win());
    document["draw"] = Decimal(v.draw());
    document["lose"] = Decimal(v.lose());
    ordered_json categories = ordered_json::array();
    for (GameCategory category : kWrittenCategories)
        categories.push_back(entry(Kestrune::GameCategoryUtils::GetGameCategory(category, false), v.GetMatchForCategory(category),
                                   v.GetWinForCategory(category), v.GetDrawForCategory(category), v.GetLoseForCategory(category)));
    document["categories"] = std::move(categories);
    ordered_json sceneries = ordered_json::array();
    for (const std::string& id : v.dataForSceneryKeys())
        sceneries.push_back(entry(id, v.GetMatchForScenery(id), v.GetWinForScenery(id), v.GetDrawForScenery(id), v.GetLoseForScenery(id)));
    document["sceneries"] = std::move(sceneries);
    ordered_json weapons = ordered_json::array();
    for (const std::string& id : v.dataForWeaponKeys())
        weapons.push_back(entry(id, v.GetMatchForWeapon(id), v.GetWinForWeapon(id), v.GetDrawForWeapon(id), v.GetLoseForWeapon(id)));
    document["weapons"] = std::move(weapons);
    return PlayFabUtils::SerializeObject(document);
}
