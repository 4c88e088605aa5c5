#pragma once
#include "engine/core/Event.h"
#include "game/backend/data/PlayFabEntry.h"
#include "game/gamedata/playerdata/ksPDAchievementStats.h"
#include "game/gamedata/playerdata/ksPDAchievements.h"
#include "game/gamedata/playerdata/ksPDAdditionalData.h"
#include "game/gamedata/playerdata/ksPDCrateData.h"
#include "game/gamedata/playerdata/ksPDEquippedWeapon.h"
#include "game/gamedata/playerdata/ksPDLastUnlockedAchievements.h"
#include "game/gamedata/playerdata/ksPDPlayerName.h"
#include "game/gamedata/playerdata/ksPDPlayerWeapons.h"
#include "game/gamedata/playerdata/ksPDProfileImage.h"
#include "game/gamedata/playerdata/ksPDTournamentStats.h"
#include "game/gamedata/playerdata/ksPDVictories.h"
#include "game/gamedata/tournaments/ksPDPremiumTournamentData.h"
#include "platform/backend/BackendError.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The client's copy of the player's stored data, one record per key. The records are made
// with the mirror and never replaced, so references to them stay valid for the whole run.
// The back end's cloud functions are the only writers of the stored data: the game edits
// these records locally after their answers.
class ksPlayFabPlayerData
{
public:
    using Keys = std::optional<std::vector<std::string>>;
    using SuccessCallback = std::function<void()>;
    using FailureCallback = std::function<void(const BackendError* i_Error)>;
    // Reads the stored text of one key; absent for a missing value.
    using Reader = void (ksPlayFabPlayerData::*)(const std::optional<std::string>& i_Value);

    ksPlayFabPlayerData() = default;
    ~ksPlayFabPlayerData() { *m_Alive = false; }
    ksPlayFabPlayerData(const ksPlayFabPlayerData&) = delete;
    ksPlayFabPlayerData& operator=(const ksPlayFabPlayerData&) = delete;

    void Initialize() {}
    // Empties every record in place, without change events; the tournament counters stay.
    void ClearData();

    // Downloads the keys (every key without a list), forced past the cache, and reads them.
    // A download failure, or a stored value that cannot be read, ends in i_OnFail; the
    // records of the keys read before a bad value keep what they read, the bad key's record
    // is left empty and the keys after it are not read.
    void RefreshData(SuccessCallback i_OnSuccess, FailureCallback i_OnFail) { RefreshData(std::nullopt, std::move(i_OnSuccess), std::move(i_OnFail)); }
    void RefreshData(Keys i_Keys, SuccessCallback i_OnSuccess, FailureCallback i_OnFail);
    // Hands each entry to the reader of its key, in the answer's order; unknown keys are
    // ignored. Throws JsonReadError at the first value that cannot be read, after emptying
    // that key's record.
    void ParsePlayerData(const std::vector<PlayFabEntry>* i_Entries);
    void ParsePlayerData(const std::vector<PlayFabEntry>& i_Entries) { ParsePlayerData(&i_Entries); }

    // Writes the seven written keys to the back end.
    void Save(SuccessCallback i_OnSuccess, FailureCallback i_OnFail);
    std::map<std::string, std::string> SerializeData() const;
    Event<>& onSavedEvent() { return m_OnSavedEvent; }

    // Readers, one per stored key. Each empties its record and fills it from the text; a
    // value of the wrong JSON kind throws JsonReadError and leaves the record empty.
    void ParseProfileImage(const std::optional<std::string>& i_Value);
    void ParsePlayerWeapons(const std::optional<std::string>& i_Value);
    void ParseAchievements(const std::optional<std::string>& i_Value);
    void ParseAchievementStats(const std::optional<std::string>& i_Value);
    void ParseLastUnlockedAchievements(const std::optional<std::string>& i_Value);
    void ParseEquippedWeapon(const std::optional<std::string>& i_Value);
    void ParseVictories(const std::optional<std::string>& i_Value);
    void ParsePlayerName(const std::optional<std::string>& i_Value);
    void ParsePremiumTournamentData(const std::optional<std::string>& i_Value) { m_PremiumTournamentData.Parse(i_Value); }
    // Not reached by the download, which recognises their keys and skips them.
    void ParseAdditionalData(const std::optional<std::string>& i_Value);
    void ParseCratesData(const std::optional<std::string>& i_Value);

    // Writers, in the layouts the readers accept.
    std::string SerializePlayerWeapons() const;
    std::string SerializeAchievements() const;
    std::string SerializeAchievementStats() const;
    std::string SerializeVictories() const;
    std::string SerializeAdditionalData() const;
    std::string SerializeCrateData() const;

    ksPDProfileImage& profileImage() { return m_ProfileImage; }
    ksPDPlayerWeapons& playerWeapons() { return m_PlayerWeapons; }
    ksPDAchievements& achievements() { return m_Achievements; }
    ksPDAchievementStats& achievementStats() { return m_AchievementStats; }
    ksPDLastUnlockedAchievements& lastUnlockedAchievements() { return m_LastUnlockedAchievements; }
    ksPDTournamentStats& tournamentStats() { return m_TournamentStats; }
    ksPDAdditionalData& additionalData() { return m_AdditionalData; }
    ksPDCrateData& crateData() { return m_CrateData; }
    ksPDEquippedWeapon& equippedWeapon() { return m_EquippedWeapon; }
    ksPDVictories& victories() { return m_Victories; }
    ksPDPlayerName& playerName() { return m_PlayerName; }
    ksPDPremiumTournamentData& premiumTournamentData() { return m_PremiumTournamentData; }
    const ksPDProfileImage& profileImage() const { return m_ProfileImage; }
    const ksPDPlayerWeapons& playerWeapons() const { return m_PlayerWeapons; }
    const ksPDAchievements& achievements() const { return m_Achievements; }
    const ksPDAchievementStats& achievementStats() const { return m_AchievementStats; }
    const ksPDLastUnlockedAchievements& lastUnlockedAchievements() const { return m_LastUnlockedAchievements; }
    const ksPDTournamentStats& tournamentStats() const { return m_TournamentStats; }
    const ksPDAdditionalData& additionalData() const { return m_AdditionalData; }
    const ksPDCrateData& crateData() const { return m_CrateData; }
    const ksPDEquippedWeapon& equippedWeapon() const { return m_EquippedWeapon; }
    const ksPDVictories& victories() const { return m_Victories; }
    const ksPDPlayerName& playerName() const { return m_PlayerName; }
    const ksPDPremiumTournamentData& premiumTournamentData() const { return m_PremiumTournamentData; }

private:
    // The reader of a key in dispatch order; nothing for a key the download skips or ignores.
    static Reader FindReader(const std::string& i_Key, bool& o_Known);

    ksPDProfileImage m_ProfileImage;
    ksPDPlayerWeapons m_PlayerWeapons;
    ksPDAchievements m_Achievements;
    ksPDAchievementStats m_AchievementStats;
    ksPDLastUnlockedAchievements m_LastUnlockedAchievements;
    ksPDTournamentStats m_TournamentStats;
    ksPDAdditionalData m_AdditionalData;
    ksPDCrateData m_CrateData;
    ksPDEquippedWeapon m_EquippedWeapon;
    ksPDVictories m_Victories;
    ksPDPlayerName m_PlayerName;
    ksPDPremiumTournamentData m_PremiumTournamentData;
    Event<> m_OnSavedEvent;
    // Lets a request outlive the mirror without calling into it.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
