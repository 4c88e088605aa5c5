/*
 * Moves the player's records between in-memory objects and a key-value store that holds one text
 * per key. RefreshData downloads the wanted keys and passes the entries to ParsePlayerData, which
 * finds a reader for each through FindReader; Save sends the texts that SerializeData builds from
 * the same objects. The JSON readers empty their record first and replace it only after the whole
 * text was read, so a failure leaves an empty record. Member-name tables and the StatsMember
 * helper serve reading and writing alike, which keeps the two directions in step.
 */
#include "game/gamedata/ksPlayFabPlayerData.h"

#include "game/backend/data/PlayFabData.h"
#include "game/backend/data/PlayFabUtils.h"
#include "game/backend/data/ksPlayFabUtils.h"
#include "game/gamedata/playerdata/ksPDJson.h"
#include "game/gamedata/constants/CrateResultUtils.h"
#include "game/gamedata/constants/GameCategoryUtils.h"
#include "game/gamedata/rules/WeaponUtils.h"

#include <array>
#include <memory>
#include <utility>

using nlohmann::json;
using nlohmann::ordered_json;
using Kestrune::GameCategory;

namespace
{
// These texts are the record names in the store. FindReader compares them whole and
// case-sensitively, so after a change here a record stored under the old name is no longer read.
// kPlayerWeaponKey also names the array inside its own record.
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

// Turns a reading failure into the error type the request itself uses, so RefreshData can report
// both through one callback. For the victories the text starts with: player data: "Victories": and
// goes on with the reader's reason.
BackendError UnreadableData(const std::string& i_Message)
{
    return BackendError::Malformed("player data: " + i_Message);
}

// Counters are stored as decimal texts rather than JSON numbers: 12 is written as "12".
std::string Decimal(int32_t i_Value) { return std::to_string(i_Value); }

// The categories written per category, in their stored order.
constexpr std::array<GameCategory, 3> kWrittenCategories = {GameCategory::Iron, GameCategory::Acog, GameCategory::Tele};

// A counter family of "AchievementStats": the overall member and its three category twins.
struct StatsFamily
{
    // The overall member's name; StatsMember adds the ending for a single category.
    const char* member;
    // Pointers to member functions, called with .* on a stats object, let one loop handle all the
    // families instead of a block of code for each.
    void (ksPDAchievementStats::*set)(GameCategory, int32_t);
    int32_t (ksPDAchievementStats::*get)(GameCategory) const;
};
// ParseAchievementStats and SerializeAchievementStats both run over this table. Its five rows are
// also the outer size of the counters array in ParseAchievementStats, so a new row needs that
// array enlarged too, or the loop would write past its end.
const std::array<StatsFamily, 5> kStatsFamilies = {{
    {"Vinto_X_Sfide", &ksPDAchievementStats::SetWins, &ksPDAchievementStats::GetWins},
    {"Vinto_X_Sfide_Consecutive", &ksPDAchievementStats::SetWinStreak, &ksPDAchievementStats::GetWinStreak},
    {"Centri_X", &ksPDAchievementStats::SetCenters, &ksPDAchievementStats::GetCenters},
    {"Sblocca_X_Armi", &ksPDAchievementStats::SetUnlockedWeapons, &ksPDAchievementStats::GetUnlockedWeapons},
    {"Esegui_X_Manutenzioni", &ksPDAchievementStats::SetMaintenance, &ksPDAchievementStats::GetMaintenance},
}};
// With the five families this gives 5 x 4 = 20 members. All stands first, so the overall member is
// written before its three twins.
constexpr std::array<GameCategory, 4> kStatsCategories = {GameCategory::All, GameCategory::Iron, GameCategory::Acog, GameCategory::Tele};
const char* const kLevelMember = "Raggiungi_Il_Livello_X";
const char* const kTutorialMember = "CompletaTurorial";
const char* const kSceneryWinsMember = "Vinto_X_Sfide_Scenario_Y";
// Used with StatsMember, so there is one such member for the overall figure and one for each
// category, each holding an embedded map from handicap to wins.
const char* const kHandicapMember = "Vinto_X_Sfide_con_Z_Scarto";

// The member name of a category twin: the overall name for All, else "_iron" and so on.
std::string StatsMember(const char* i_Base, GameCategory i_Category)
{
    // For "Centri_X", All gives "Centri_X" and Iron gives "Centri_X_iron". Reader and writer both
    // get their names here, so a change to the pattern reaches both but leaves records already
    // stored under the old names unread.
    std::string name = i_Base;
    if (i_Category != GameCategory::All)
        name += "_" + Kestrune::GameCategoryUtils::GetGameCategory(i_Category, true);
    return name;
}

// A member holding the JSON text of a map to integers. Absent, null or empty text is an
// empty map; a value that is not such a text throws.
std::vector<std::pair<std::string, int32_t>> ReadEmbeddedIntMap(const json& i_Object, const std::string& i_Member)
{
    // Worked example: the text {"Scenario05":"3","Scenario06":null} returns (Scenario05, 3) and
    // (Scenario06, 0), in that order.
    std::vector<std::pair<std::string, int32_t>> entries;
    const json* member = PlayFabUtils::FindMember(&i_Object, i_Member);
    if (!member || member->is_null())
        return entries;
    if (!member->is_string())
        throw JsonReadError(i_Member + " is " + member->type_name() + ", not a text");
    // A reference into i_Object, not a copy. The type check above comes first because get_ref
    // throws for another type, with a message that would not name the member.
    const std::string& text = member->get_ref<const std::string&>();
    if (text.empty())
        return entries;
    // Read in document order: the map keeps the order its writer gave it.
    const ordered_json map = ordered_json::parse(text, nullptr, false);
    // With exceptions switched off in the call, parse reports broken text as a discarded value; it
    // becomes the same kind of error as the other failures here.
    if (map.is_discarded())
        throw JsonReadError(i_Member + " is not valid JSON");
    // The text null is valid JSON of its own and counts as an empty map, like an absent member.
    if (map.is_null())
        return entries;
    if (!map.is_object())
        throw JsonReadError(i_Member + " holds " + map.type_name() + ", not an object");
    for (const auto& [key, value] : map.items())
    {
        // Values may be texts, as SerializeAchievementStats writes them, or JSON integers. A value
        // such as 2.0 is a floating-point number to the parser and so ends in the throw, as do
        // booleans and nested values.
        if (value.is_string())
            entries.emplace_back(key, ksPlayFabUtils::ParseInt(value.get_ref<const std::string&>()));
        else if (value.is_number_integer())
            entries.emplace_back(key, PlayFabUtils::GetInt(map, key));
        else if (value.is_null())
            entries.emplace_back(key, 0);
        else
            throw JsonReadError(i_Member + " holds " + value.type_name() + " for " + key);
    }
    return entries;
}
}

// Empties all eleven records, including the additional and crate data that FindReader leaves
// unread. A record added to the class needs its own line here, or its old contents would outlive
// the clear.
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

// Asks the store for the given keys and fills the records from the answer. An answer that cannot
// be read ends in i_OnFail just as a failed request does, and i_OnSuccess then does not run.
// i_OnFail is copied into both lambdas instead of moved, because each of them needs it.
void ksPlayFabPlayerData::RefreshData(Keys i_Keys, SuccessCallback i_OnSuccess, FailureCallback i_OnFail)
{
    // The weak reference lets the callback find out whether this object still exists without
    // prolonging its life. It must be taken before the request starts and tested before any member
    // is touched.
    std::weak_ptr<bool> alive = m_Alive;
    PlayFabData::GetPlayerDataMain(
        std::move(i_Keys),
        [this, alive, onSuccess = std::move(i_OnSuccess), onFail = i_OnFail](const std::vector<PlayFabEntry>& i_Entries) {
            if (alive.expired())
                return;
            try
            {
                ParsePlayerData(&i_Entries);
            }
            catch (const std::exception& e)
            {
                // The error lives on the stack and is passed by address, so the callback may use
                // the pointer only until it returns.
                const BackendError error = UnreadableData(e.what());
                if (onFail)
                    onFail(&error);
                return;
            }
            // Called outside the try block, so an exception thrown by the caller's own callback is
            // not reported as unreadable player data.
            if (onSuccess)
                onSuccess();
        },
        [onFail = i_OnFail](const BackendError* i_Error) {
            // Touches no member of this object, so the error is passed on without a test of alive,
            // even after the object is gone.
            if (onFail)
                onFail(i_Error);
        },
        true);
}

// Maps a store key to the member function that reads it. A null result has two meanings, told
// apart by o_Known: true for a key that is recognised but deliberately skipped, false for one that
// is not in the list. ParsePlayerData skips both.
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

// Applies the entries in the order given and stops at the first one that cannot be read: records
// before it keep their new values, and those after it are not reached. A key absent from the
// answer leaves its record as it was, so a refresh of a few keys is possible; the one cross-effect
// is that ParsePlayerWeapons may also set the equipped weapon. A null list changes nothing.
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
            // Puts the key in front of the reason, since the reader's own message may not say
            // which record it was reading. RefreshData catches this and hands it to the failure
            // callback.
            throw JsonReadError("\"" + entry.name() + "\": " + e.what());
        }
    }
}

// SerializeData runs before the request is made, so the store receives the state at the time of
// the call and later changes wait for the next save. If this object is destroyed meanwhile, the
// saved event is not raised, but the caller's success callback still runs, unlike in RefreshData.
void ksPlayFabPlayerData::Save(SuccessCallback i_OnSuccess, FailureCallback i_OnFail)
{
    std::weak_ptr<bool> alive = m_Alive;
    PlayFabData::SetPlayerDataMain(
        SerializeData(),
        [this, alive, onSuccess = std::move(i_OnSuccess)] {
            if (!alive.expired())
                m_OnSavedEvent.Raise();
            if (onSuccess)
                onSuccess();
        },
        [onFail = std::move(i_OnFail)](const BackendError* i_Error) {
            if (onFail)
                onFail(i_Error);
        });
}

// Builds the seven texts that Save sends. The picture address, equipped weapon id and player name
// go out as plain text, the other four as JSON. The last unlocked achievements and the premium
// tournament data have readers but are not written here, and the additional and crate data have
// serializers that this method does not call.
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
    // An absent value becomes an empty address, which is also how the recovery call in
    // ParsePlayerData resets the picture.
    m_ProfileImage.SetUrl(i_Value.value_or(""));
}

// Rebuilds the weapon list from an object that holds the array "playerweapon". It can change a
// second record as well: a weapon marked as equipped may become the one in m_EquippedWeapon.
void ksPlayFabPlayerData::ParsePlayerWeapons(const std::optional<std::string>& i_Value)
{
    m_PlayerWeapons.Clear();
    // Read whole before anything changes, so a bad element leaves no half list behind.
    std::vector<std::pair<std::unique_ptr<ksPDPlayerWeapon>, bool>> weapons;
    const std::optional<json> document = PlayFabUtils::DeserializeObject(i_Value, JsonKind::Object);
    // Points into document, which therefore has to stay alive until the loop over the elements is
    // done.
    const json* list = document ? PlayFabUtils::ReadJsonArray(*document, kPlayerWeaponKey) : nullptr;
    if (!list)
        return;
    for (const json& element : *list)
    {
        if (!ksPDJson::IsPresentObject(element))
            continue;
        auto weapon = std::make_unique<ksPDPlayerWeapon>(ksPlayFabUtils::ReadString(element, "weaponId"));
        weapon->SetMaintenance(ksPlayFabUtils::ReadInt(element, "maintenance"));
        // Only a stored state of 4 counts as equipped. The mark is carried beside the weapon
        // because it belongs to m_EquippedWeapon. SerializePlayerWeapons writes no state member,
        // so the mark can only come from a record some other writer produced.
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
        // Copied before the move, because the list takes over the weapon and the local pointer can
        // no longer be relied on. Where several weapons carry the mark, the first one with a
        // non-empty id wins, as the test below then fails for the rest.
        const std::string id = weapon->id();
        m_PlayerWeapons.AddWeapon(std::move(weapon));
        // The stored mark decides only while no weapon is equipped.
        if (equipped && m_EquippedWeapon.weaponId().empty())
            m_EquippedWeapon.SetWeaponId(id);
    }
}

// Works together with the marks read by ParsePlayerWeapons. If this key comes later in the answer,
// it replaces the weapon those marks chose; if it comes earlier, its non-empty id keeps them from
// having an effect.
void ksPlayFabPlayerData::ParseEquippedWeapon(const std::optional<std::string>& i_Value)
{
    // Emptied silently first, so a stored id raises the change event even when it is the id held.
    m_EquippedWeapon.Clear();
    if (i_Value)
        m_EquippedWeapon.SetWeaponId(*i_Value);
}

// Clearing first means that an absent value leaves no name from an earlier load.
void ksPlayFabPlayerData::ParsePlayerName(const std::optional<std::string>& i_Value)
{
    m_PlayerName.Clear();
    if (i_Value)
        m_PlayerName.SetPlayerName(*i_Value);
}

// Writes the weapons in list order. The members id, weaponId and name all carry the weapon's id,
// and ParsePlayerWeapons reads just weaponId of the three. The four stat ids are worked out by
// WeaponUtils for the record and are not read back either. ordered_json keeps members in the order
// they are assigned, where plain json would sort them by name.
std::string ksPlayFabPlayerData::SerializePlayerWeapons() const
{
    // Created as an array explicitly: a default value would be null, and a player without weapons
    // has to give an empty array.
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
    // Unlike the weapons, this record is a bare array with no object around it. The list is
    // cleared before parsing, so an absent value and a failing element both leave it empty.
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
        // A stored "0" becomes state value 1 and a stored "-1" becomes 0. The addition is done in
        // 64 bits so that the largest 32-bit number does not overflow before the cast.
        achievement->SetState(static_cast<Kestrune::AchievementState>(static_cast<int32_t>(stored + 1)));
        achievements.push_back(std::move(achievement));
    }
    // Reached only when every element was read. If one throws, the vector frees the achievements
    // built so far and none of them gets into the list.
    for (auto& achievement : achievements)
        m_Achievements.AddAchievement(std::move(achievement));
}

// Collects the entries in a local list and moves it over the member as the last step, so the
// member is either complete or empty. An object without an id is still added, with an empty id.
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

// Fills a fresh stats object and moves it into the member at the end, so a bad member anywhere
// leaves the stats empty. The plain members are the twenty family counters plus the level and the
// tutorial mark; the win maps for sceneries and handicaps follow, each stored as a text inside the
// record.
void ksPlayFabPlayerData::ParseAchievementStats(const std::optional<std::string>& i_Value)
{
    m_AchievementStats.Clear();
    const std::optional<json> document = PlayFabUtils::DeserializeObject(i_Value, JsonKind::Object);
    if (!document)
        return;
    ksPDAchievementStats stats;
    // The twenty-two plain members are read before anything is stored.
    std::array<std::array<int32_t, 4>, 5> counters{};
    // Rows follow kStatsFamilies and columns kStatsCategories, so counters[2][1] is the value of
    // "Centri_X_iron". The second pair of loops below must use the same indices to reach the
    // matching setter.
    for (size_t f = 0; f < kStatsFamilies.size(); ++f)
        for (size_t c = 0; c < kStatsCategories.size(); ++c)
            counters[f][c] = ksPlayFabUtils::ReadInt(*document, StatsMember(kStatsFamilies[f].member, kStatsCategories[c]));
    const int32_t level = ksPlayFabUtils::ReadInt(*document, kLevelMember);
    const int32_t tutorial = ksPlayFabUtils::ReadInt(*document, kTutorialMember);
    for (size_t f = 0; f < kStatsFamilies.size(); ++f)
        for (size_t c = 0; c < kStatsCategories.size(); ++c)
            (stats.*kStatsFamilies[f].set)(kStatsCategories[c], counters[f][c]);
    stats.SetLevel(level);
    // Any number above zero counts as completed; SerializeAchievementStats writes only "1" or "0".
    stats.SetTutorialCompleted(tutorial > 0);
    for (const auto& [sceneryId, wins] : ReadEmbeddedIntMap(*document, kSceneryWinsMember))
        stats.SetWinForScenery(sceneryId, wins);
    // JSON keys are texts, so the handicap needs its own ParseInt: the map {"5":"3"} leads to
    // SetHandicapWins(category, 5, 3). A key that ParseInt rejects by throwing would discard the
    // whole record, not just that pair.
    for (GameCategory category : {GameCategory::All, GameCategory::Acog, GameCategory::Tele, GameCategory::Iron})
        for (const auto& [handicap, wins] : ReadEmbeddedIntMap(*document, StatsMember(kHandicapMember, category)))
            stats.SetHandicapWins(category, ksPlayFabUtils::ParseInt(handicap), wins);
    m_AchievementStats = std::move(stats);
}

// Writes the bare array that ParseAchievements expects, in list order, with the state shifted down
// by one.
std::string ksPlayFabPlayerData::SerializeAchievements() const
{
    ordered_json list = ordered_json::array();
    for (int i = 0; i < m_Achievements.achievementCount(); ++i)
    {
        const ksPDAchievement& achievement = *m_Achievements.GetAchievement(i);
        ordered_json element;
        element["id"] = achievement.id();
        // State value 2 is written as "1", and ParseAchievements adds the 1 back. The shift has to
        // change in both methods together, or stored achievements would load in a different state.
        element["state"] = std::to_string(static_cast<int64_t>(achievement.state()) - 1);
        list.push_back(std::move(element));
    }
    return PlayFabUtils::SerializeObject(list);
}

// The counterpart of ParseAchievementStats, built from the same tables. Members go out family by
// family, overall value before its category twins, then the level, the tutorial mark and the
// embedded maps.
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
    // The map is first turned into a text and then stored as a string member, JSON within JSON.
    // ReadEmbeddedIntMap depends on this and throws when it finds a real nested object instead.
    document[kSceneryWinsMember] = PlayFabUtils::SerializeObject(sceneries);
    for (GameCategory category : kStatsCategories)
    {
        ordered_json handicaps = ordered_json::object();
        // A category without handicap keys leaves the map empty, but its member is written all the
        // same, so the record has all four handicap members.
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
    // The overall counters and the three lists go into a local object that replaces the member at
    // the end, so a failure leaves the record empty. A list that ReadJsonArray does not return is
    // passed over and the others are still read.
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
            // Arguments are evaluated before the call, so a counter that cannot be read stops the
            // entry before any of its setters runs. A missing id is passed on as an empty text.
            i_Store(PlayFabUtils::GetString(element, "id").value_or(""), ksPlayFabUtils::ReadInt(element, "match"),
                    ksPlayFabUtils::ReadInt(element, "win"), ksPlayFabUtils::ReadInt(element, "draw"), ksPlayFabUtils::ReadInt(element, "lose"));
        }
    };
    readList("categories", [&](const std::string& i_Id, int32_t i_Match, int32_t i_Win, int32_t i_Draw, int32_t i_Lose) {
        // Only this list needs its id translated; sceneries and weapons use the stored text itself
        // as the key.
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

// Mirrors ParseVictories: four overall counters, then three lists whose elements share one shape,
// made by the entry lambda. The member names must match those the reader looks up.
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
    // Writes three entries whatever their values, zeros included. All has no entry here because
    // its figures are the overall counters above.
    for (GameCategory category : kWrittenCategories)
        categories.push_back(entry(Kestrune::GameCategoryUtils::GetGameCategory(category, false), v.GetMatchForCategory(category),
                                   v.GetWinForCategory(category), v.GetDrawForCategory(category), v.GetLoseForCategory(category)));
    document["categories"] = std::move(categories);
    ordered_json sceneries = ordered_json::array();
    // Takes the ids from the record itself rather than from the built-in table, so a scenery
    // appears only if the victories list a key for it.
    for (const std::string& id : v.dataForSceneryKeys())
        sceneries.push_back(entry(id, v.GetMatchForScenery(id), v.GetWinForScenery(id), v.GetDrawForScenery(id), v.GetLoseForScenery(id)));
    document["sceneries"] = std::move(sceneries);
    ordered_json weapons = ordered_json::array();
    for (const std::string& id : v.dataForWeaponKeys())
        weapons.push_back(entry(id, v.GetMatchForWeapon(id), v.GetWinForWeapon(id), v.GetDrawForWeapon(id), v.GetLoseForWeapon(id)));
    document["weapons"] = std::move(weapons);
    return PlayFabUtils::SerializeObject(document);
}

// ---- Additional data and crate data

namespace
{
// Ending of the member that holds the value since the last purchase, as "matches_slp" beside
// "matches". The readers add the same ending, so changing it would cut off values already stored.
const char* const kSlp = "_slp";
std::string Flag(bool i_Value) { return i_Value ? "true" : "false"; }

// Writes a member and its twin from the set since the last purchase.
template <typename Value>
void WriteTwin(ordered_json& io_Object, const std::string& i_Member, const Value& i_Plain, const Value& i_SinceLastPurchase)
{
    // With "wins", "7" and "2" this writes "wins":"7" followed directly by "wins_slp":"2". Both
    // values share one template type, so a call that mixes two types does not compile.
    io_Object[i_Member] = i_Plain;
    io_Object[i_Member + kSlp] = i_SinceLastPurchase;
}

// The same form of the name that StatsMember uses for its endings. The id members of the category
// lists ask for the other form, with false.
std::string CategoryText(GameCategory i_Category) { return Kestrune::GameCategoryUtils::GetGameCategory(i_Category, true); }

// Ties one crate outcome to its four member names, so ParseCratesData and SerializeCrateData share
// a table. The first and third names go with the values for the outcome, the two "not" names with
// the values kept by the Not setters and getters. With the kSlp ending each name also serves the
// set since the last purchase.
struct CrateMember
{
    const char* count;
    const char* notCount;
    const char* streak;
    const char* notStreak;
    Kestrune::CrateResult result;
};
// The outcomes in their stored order.
const std::array<CrateMember, 3> kCrateMembers = {{
    {"count_upgrade", "count_not_upgrade", "streak_upgrade", "streak_not_upgrade", Kestrune::CrateResult::Upgrade},
    {"count_new_weapon", "count_not_new_weapon", "streak_new_weapon", "streak_not_new_weapon", Kestrune::CrateResult::NewWeapon},
    {"count_repair", "count_not_repair", "streak_repair", "streak_not_repair", Kestrune::CrateResult::Repair},
}};
}

// Reads two parallel sets from one document, the full one and the one since the last purchase,
// told apart only by the kSlp ending. Errors are caught here and not passed on, unlike in the
// readers above, so a caller cannot tell a damaged record from an absent one. The members "loses"
// and "lastMatchLost" that SerializeAdditionalData writes are not read back.
void ksPlayFabPlayerData::ParseAdditionalData(const std::optional<std::string>& i_Value)
{
    m_AdditionalData.Clear();
    ksPDAdditionalData read;
    try
    {
        const std::optional<json> document = PlayFabUtils::DeserializeObject(i_Value, JsonKind::Object);
        if (!document)
            return;
        // Runs once for each set: with an empty suffix it reads "matches", with kSlp
        // "matches_slp". The overall figures are stored under All; the last category played exists
        // only at this level.
        const auto readTop = [&](ksPDPlayerAdditionalData& o_Set, const std::string& i_Suffix) {
            const json& d = *document;
            const int32_t matches = ksPlayFabUtils::ReadInt(d, "matches" + i_Suffix);
            const int32_t wins = ksPlayFabUtils::ReadInt(d, "wins" + i_Suffix);
            const int32_t winStreak = ksPlayFabUtils::ReadInt(d, "winStreak" + i_Suffix);
            const int32_t loseStreak = ksPlayFabUtils::ReadInt(d, "loseStreak" + i_Suffix);
            const std::string lastWeapon = ksPlayFabUtils::ReadString(d, "lastWeaponUsed" + i_Suffix);
            const std::string lastCategory = ksPlayFabUtils::ReadString(d, "lastCategoryPlayed" + i_Suffix);
            const bool lastWon = ksPlayFabUtils::ReadBool(d, "lastMatchWon" + i_Suffix);
            o_Set.SetMatch(GameCategory::All, matches);
            o_Set.SetWin(GameCategory::All, wins);
            o_Set.SetWinStreak(GameCategory::All, winStreak);
            o_Set.SetLoseStreak(GameCategory::All, loseStreak);
            o_Set.SetLastWeaponUsed(GameCategory::All, lastWeapon);
            o_Set.SetLastMatchWon(GameCategory::All, lastWon);
            o_Set.SetLastCategoryPlayedStr(lastCategory);
        };
        readTop(read.data(), "");
        readTop(read.dataSinceLastPurchase(), kSlp);

        // The stored id of an entry is not looked at, so the order has to stay Iron, Acog, Tele,
        // as SerializeAdditionalData writes it. A fourth entry would be ignored, and a shorter
        // list leaves the remaining categories as the fresh object has them.
        if (const json* categories = PlayFabUtils::ReadJsonArray(*document, "categories"))
        {
            // The position decides the category; a null entry stores zeros.
            for (size_t i = 0; i < categories->size() && i < kWrittenCategories.size(); ++i)
            {
                const json& entry = (*categories)[i];
                if (!entry.is_null())
                    ksPDJson::IsPresentObject(entry);
                const GameCategory category = kWrittenCategories[i];
                // One entry feeds both sets, plain names into the first and names with the ending
                // into the second. The pointers lead into the local read, which is moved away only
                // after all the reading is done.
                for (auto [set, suffix] : {std::pair{&read.data(), std::string()}, std::pair{&read.dataSinceLastPurchase(), std::string(kSlp)}})
                {
                    set->SetMatch(category, ksPlayFabUtils::ReadInt(entry, "matches" + suffix));
                    set->SetWin(category, ksPlayFabUtils::ReadInt(entry, "wins" + suffix));
                    set->SetWinStreak(category, ksPlayFabUtils::ReadInt(entry, "winStreak" + suffix));
                    set->SetLoseStreak(category, ksPlayFabUtils::ReadInt(entry, "loseStreak" + suffix));
                    set->SetLastWeaponUsed(category, ksPlayFabUtils::ReadString(entry, "lastWeaponUsed" + suffix));
                    set->SetLastMatchWon(category, ksPlayFabUtils::ReadBool(entry, "lastMatchWon" + suffix));
                }
            }
        }
        // Weapons are matched by their stored id, not by position, so their order is free. An
        // entry that is not a present object is skipped instead of storing zeros as a null
        // category does.
        if (const json* weapons = PlayFabUtils::ReadJsonArray(*document, "weapons"))
        {
            for (const json& entry : *weapons)
            {
                if (!ksPDJson::IsPresentObject(entry))
                    continue;
                const std::string id = ksPlayFabUtils::ReadString(entry, "id");
                for (auto [set, suffix] : {std::pair{&read.data(), std::string()}, std::pair{&read.dataSinceLastPurchase(), std::string(kSlp)}})
                {
                    set->SetMatch(id, ksPlayFabUtils::ReadInt(entry, "matches" + suffix));
                    set->SetWin(id, ksPlayFabUtils::ReadInt(entry, "wins" + suffix));
                    set->SetWinStreak(id, ksPlayFabUtils::ReadInt(entry, "winStreak" + suffix));
                    set->SetLoseStreak(id, ksPlayFabUtils::ReadInt(entry, "loseStreak" + suffix));
                    set->SetLastMatchWon(id, ksPlayFabUtils::ReadBool(entry, "lastMatchWon" + suffix));
                }
            }
        }
    }
    catch (const std::exception&)
    {
        // Outside the layout its writer produces: both sets stay empty, as for a text that is
        // not an object.
        return;
    }
    m_AdditionalData = std::move(read);
}

// Writes each figure of the full set directly followed by its twin since the last purchase, first
// overall, then per category, then per weapon. Numbers and flags go out as texts, "true" and
// "false" for the latter.
std::string ksPlayFabPlayerData::SerializeAdditionalData() const
{
    const ksPDPlayerAdditionalData& d = m_AdditionalData.data();
    const ksPDPlayerAdditionalData& s = m_AdditionalData.dataSinceLastPurchase();
    const GameCategory all = GameCategory::All;
    ordered_json document = ordered_json::object();
    WriteTwin(document, "matches", Decimal(d.GetMatch(all)), Decimal(s.GetMatch(all)));
    WriteTwin(document, "wins", Decimal(d.GetWin(all)), Decimal(s.GetWin(all)));
    WriteTwin(document, "loses", Decimal(d.GetLose(all)), Decimal(s.GetLose(all)));
    WriteTwin(document, "winStreak", Decimal(d.GetWinStreak(all)), Decimal(s.GetWinStreak(all)));
    WriteTwin(document, "loseStreak", Decimal(d.GetLoseStreak(all)), Decimal(s.GetLoseStreak(all)));
    WriteTwin(document, "lastWeaponUsed", d.GetLastWeaponUsed(all), s.GetLastWeaponUsed(all));
    WriteTwin(document, "lastCategoryPlayed", CategoryText(d.lastCategoryPlayed()), CategoryText(s.lastCategoryPlayed()));
    WriteTwin(document, "lastMatchWon", Flag(d.lastMatchWon()), Flag(s.lastMatchWon()));
    WriteTwin(document, "lastMatchLost", Flag(d.lastMatchLost()), Flag(s.lastMatchLost()));
    ordered_json categories = ordered_json::array();
    for (GameCategory category : kWrittenCategories)
    {
        ordered_json entry;
        entry["id"] = Kestrune::GameCategoryUtils::GetGameCategory(category, false);
        WriteTwin(entry, "matches", Decimal(d.GetMatch(category)), Decimal(s.GetMatch(category)));
        WriteTwin(entry, "wins", Decimal(d.GetWin(category)), Decimal(s.GetWin(category)));
        WriteTwin(entry, "loses", Decimal(d.GetLose(category)), Decimal(s.GetLose(category)));
        WriteTwin(entry, "winStreak", Decimal(d.GetWinStreak(category)), Decimal(s.GetWinStreak(category)));
        WriteTwin(entry, "loseStreak", Decimal(d.GetLoseStreak(category)), Decimal(s.GetLoseStreak(category)));
        WriteTwin(entry, "lastWeaponUsed", d.GetLastWeaponUsed(category), s.GetLastWeaponUsed(category));
        WriteTwin(entry, "lastMatchWon", Flag(d.GetLastMatchWon(category)), Flag(s.GetLastMatchWon(category)));
        WriteTwin(entry, "lastMatchLost", Flag(d.GetLastMatchLost(category)), Flag(s.GetLastMatchLost(category)));
        categories.push_back(std::move(entry));
    }
    document["categories"] = std::move(categories);
    ordered_json weapons = ordered_json::array();
    // The ids come from the full set alone, and the other set is asked for the same ids. A weapon
    // that were present only in the set since the last purchase would therefore get no entry.
    for (const std::string& id : d.matchForWeaponKeys())
    {
        ordered_json entry;
        entry["id"] = id;
        WriteTwin(entry, "matches", Decimal(d.GetMatch(id)), Decimal(s.GetMatch(id)));
        WriteTwin(entry, "wins", Decimal(d.GetWin(id)), Decimal(s.GetWin(id)));
        WriteTwin(entry, "loses", Decimal(d.GetLose(id)), Decimal(s.GetLose(id)));
        WriteTwin(entry, "winStreak", Decimal(d.GetWinStreak(id)), Decimal(s.GetWinStreak(id)));
        WriteTwin(entry, "loseStreak", Decimal(d.GetLoseStreak(id)), Decimal(s.GetLoseStreak(id)));
        WriteTwin(entry, "lastMatchWon", Flag(d.GetLastMatchWon(id)), Flag(s.GetLastMatchWon(id)));
        WriteTwin(entry, "lastMatchLost", Flag(d.GetLastMatchLost(id)), Flag(s.GetLastMatchLost(id)));
        weapons.push_back(std::move(entry));
    }
    document["weapons"] = std::move(weapons);
    return PlayFabUtils::SerializeObject(document);
}

// Follows the scheme of ParseAdditionalData: clear, read into a local object, catch errors, move
// at the end. At the top level only the last crate, its result and the streaks are read; the
// counters are taken from the entries of "crates", although SerializeCrateData writes counts at
// the top as well.
void ksPlayFabPlayerData::ParseCratesData(const std::optional<std::string>& i_Value)
{
    m_CrateData.Clear();
    ksPDCrateData read;
    try
    {
        const std::optional<json> document = PlayFabUtils::DeserializeObject(i_Value, JsonKind::Object);
        if (!document)
            return;
        const std::array<std::pair<ksPDPlayerCrateData*, std::string>, 2> sets = {
            {{&read.data(), std::string()}, {&read.dataSinceLastPurchase(), std::string(kSlp)}}};
        // Each pair joins a set inside the local read with the ending of its member names, so the
        // loops below do not repeat code for the second set.
        for (const auto& [set, suffix] : sets)
        {
            set->SetLastCratePurchased(ksPlayFabUtils::ReadString(*document, "last_crate_purchased" + suffix));
            set->SetLastCrateResultStr(ksPlayFabUtils::ReadString(*document, "last_crate_result" + suffix));
        }
        for (const auto& [set, suffix] : sets)
            for (const CrateMember& member : kCrateMembers)
            {
                // For Upgrade in the second set the names read here and on the next line are
                // "streak_upgrade_slp" and "streak_not_upgrade_slp".
                set->SetStreakResult(member.result, ksPlayFabUtils::ReadInt(*document, member.streak + suffix));
                set->SetStreakNotResult(member.result, ksPlayFabUtils::ReadInt(*document, member.notStreak + suffix));
            }
        if (const json* crates = PlayFabUtils::ReadJsonArray(*document, "crates"))
        {
            for (const json& entry : *crates)
            {
                if (!ksPDJson::IsPresentObject(entry))
                    continue;
                const std::string id = ksPlayFabUtils::ReadString(entry, "id");
                // Each crate entry supplies 24 numbers: three outcomes with four members each, for
                // two sets. Within a set the counts are stored before the streaks, the order in
                // which they are written.
                for (const auto& [set, suffix] : sets)
                {
                    for (const CrateMember& member : kCrateMembers)
                    {
                        set->SetCrate(member.result, id, ksPlayFabUtils::ReadInt(entry, member.count + suffix));
                        set->SetCrateNot(member.result, id, ksPlayFabUtils::ReadInt(entry, member.notCount + suffix));
                    }
                    for (const CrateMember& member : kCrateMembers)
                    {
                        set->SetCrateStreak(member.result, id, ksPlayFabUtils::ReadInt(entry, member.streak + suffix));
                        set->SetCrateStreakNot(member.result, id, ksPlayFabUtils::ReadInt(entry, member.notStreak + suffix));
                    }
                }
            }
        }
    }
    catch (const std::exception&)
    {
        // Outside the layout its writer produces: both sets stay empty.
        return;
    }
    // Reached only when the whole document was read; after an early return the clear at the top of
    // the method stands.
    m_CrateData = std::move(read);
}

// Writes the crate record that ParseCratesData reads, with totals added at the top level. Those
// totals come from the getters called without a crate id, those in the list from the same getters
// with one.
std::string ksPlayFabPlayerData::SerializeCrateData() const
{
    const ksPDPlayerCrateData& d = m_CrateData.data();
    const ksPDPlayerCrateData& s = m_CrateData.dataSinceLastPurchase();
    const auto resultText = [](Kestrune::CrateResult i_Result) { return Kestrune::CrateResultUtils::GetCrateResult(i_Result, true); };
    ordered_json document = ordered_json::object();
    WriteTwin(document, "last_crate_purchased", d.lastCratePurchased(), s.lastCratePurchased());
    WriteTwin(document, "last_crate_result", resultText(d.lastCrateResult()), resultText(s.lastCrateResult()));
    WriteTwin(document, "count", Decimal(d.crateBought()), Decimal(s.crateBought()));
    // Counts and streaks need separate loops: ordered_json keeps the order of assignment, so
    // joining the loops would change the layout of the record.
    for (const CrateMember& member : kCrateMembers)
    {
        WriteTwin(document, member.count, Decimal(d.GetCrate(member.result)), Decimal(s.GetCrate(member.result)));
        WriteTwin(document, member.notCount, Decimal(d.GetCrateNot(member.result)), Decimal(s.GetCrateNot(member.result)));
    }
    for (const CrateMember& member : kCrateMembers)
    {
        WriteTwin(document, member.streak, Decimal(d.GetCrateStreak(member.result)), Decimal(s.GetCrateStreak(member.result)));
        WriteTwin(document, member.notStreak, Decimal(d.GetCrateStreakNot(member.result)), Decimal(s.GetCrateStreakNot(member.result)));
    }
    ordered_json crates = ordered_json::array();
    // As with the weapons, the full set supplies the ids for both sets. An entry has its id and 13
    // pairs: the number bought, six counts and six streaks, each with its twin, 27 members in all.
    for (const std::string& id : d.crateIds())
    {
        ordered_json entry;
        entry["id"] = id;
        WriteTwin(entry, "count", Decimal(d.GetCrate(id)), Decimal(s.GetCrate(id)));
        for (const CrateMember& member : kCrateMembers)
        {
            WriteTwin(entry, member.count, Decimal(d.GetCrate(member.result, id)), Decimal(s.GetCrate(member.result, id)));
            WriteTwin(entry, member.notCount, Decimal(d.GetCrateNot(member.result, id)), Decimal(s.GetCrateNot(member.result, id)));
        }
        for (const CrateMember& member : kCrateMembers)
        {
            WriteTwin(entry, member.streak, Decimal(d.GetCrateStreak(member.result, id)), Decimal(s.GetCrateStreak(member.result, id)));
            WriteTwin(entry, member.notStreak, Decimal(d.GetCrateStreakNot(member.result, id)), Decimal(s.GetCrateStreakNot(member.result, id)));
        }
        crates.push_back(std::move(entry));
    }
    document["crates"] = std::move(crates);
    return PlayFabUtils::SerializeObject(document);
}
