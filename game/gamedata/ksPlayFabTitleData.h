#pragma once
#include "game/backend/data/PlayFabEntry.h"
#include "game/gamedata/catalogue/ballistics/ksTDSpeeds.h"
#include "game/gamedata/catalogue/ballistics/ksTDTrajectories.h"
#include "game/gamedata/catalogue/ksTDAchievements.h"
#include "game/gamedata/catalogue/ksTDPlayerLevels.h"
#include "game/gamedata/catalogue/ksTDReplayConfig.h"
#include "game/gamedata/catalogue/ksTDSceneries.h"
#include "game/gamedata/catalogue/ksTDShootTexts.h"
#include "game/gamedata/catalogue/ksTDTargets.h"
#include "game/gamedata/catalogue/metagame/ksTDAds.h"
#include "game/gamedata/catalogue/metagame/ksTDCrates.h"
#include "game/gamedata/catalogue/metagame/ksTDCreditShop.h"
#include "game/gamedata/catalogue/metagame/ksTDDailyBonus.h"
#include "game/gamedata/catalogue/metagame/ksTDDailyBonusExtra.h"
#include "game/gamedata/catalogue/metagame/ksTDFreeCoins.h"
#include "game/gamedata/catalogue/metagame/ksTDMaintenanceLevels.h"
#include "game/gamedata/catalogue/metagame/ksTDTapjoySettings.h"
#include "game/gamedata/catalogue/service/ksTDApplicationCDN.h"
#include "game/gamedata/catalogue/service/ksTDAssetBundles.h"
#include "game/gamedata/catalogue/service/ksTDAssetBundlesConfig.h"
#include "game/gamedata/catalogue/service/ksTDAssetBundlesInfo.h"
#include "game/gamedata/catalogue/service/ksTDClientVersion.h"
#include "game/gamedata/catalogue/weapons/ksTDPrecisions.h"
#include "game/gamedata/catalogue/weapons/ksTDRanges.h"
#include "game/gamedata/catalogue/weapons/ksTDRarities.h"
#include "game/gamedata/catalogue/weapons/ksTDReliabilities.h"
#include "game/gamedata/catalogue/weapons/ksTDSights.h"
#include "game/gamedata/catalogue/weapons/ksTDWeaponValueIntervals.h"
#include "game/gamedata/catalogue/weapons/ksTDWeapons.h"
#include "game/gamedata/catalogue/weapons/ksTDZoomCollection.h"
#include "game/gamedata/ksTDCloudScriptConfig.h"
#include "game/gamedata/tournaments/ksTDPremiumTournamentsConfig.h"
#include "game/gamedata/tournaments/ksTDTournamentRewards.h"
#include "platform/backend/BackendError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The catalogue of the game's title data: one record store per title-data key, created with
// the catalogue and never replaced, so references to them stay valid for the whole run. It is
// filled from the back end after a login, or from the copy built into the application for a
// new player's tutorial; the localisation keys go to the text table instead of a store.
class ksPlayFabTitleData
{
public:
    using SuccessCallback = std::function<void()>;
    using FailureCallback = std::function<void(const BackendError* i_Error)>;
    using Keys = std::optional<std::vector<std::string>>;

    // The built-in copy of the live title data.
    static inline const std::string s_TitleDataResourcePath = std::string("PlayFab/TitleData/TitleData") + "-Live";
    static inline const std::string s_LocalizationPrefix = "Localization";
    static inline const std::string s_LocalizationStartPageSuffix = "StartPage";
    // The error a refresh reports when the answer arrived but could not be read.
    static inline const std::string s_ParseErrorName = "TitleDataParseError";

    ksPlayFabTitleData();
    ~ksPlayFabTitleData();
    ksPlayFabTitleData(const ksPlayFabTitleData&) = delete;
    ksPlayFabTitleData& operator=(const ksPlayFabTitleData&) = delete;

    void Initialize() {}

    // Downloads every key (or the keys given), bypassing the cache, and parses the answer. A
    // failed download, and an answer that cannot be parsed, end in i_OnFail; for the latter
    // the error carries BackendError::kMalformedAnswer and the stores parsed before the
    // faulty key keep their new content.
    void RefreshData(SuccessCallback i_OnSuccess, FailureCallback i_OnFail) { RefreshData(std::nullopt, std::move(i_OnSuccess), std::move(i_OnFail)); }
    void RefreshData(Keys i_Keys, SuccessCallback i_OnSuccess, FailureCallback i_OnFail);
    // Fills the stores from a built-in resource holding one JSON object from key to the key's
    // JSON text. False when the resource is missing, is not such an object, or fails to parse.
    bool LoadDataFromFile(const std::string& i_ResourcePath);
    // Dispatches the entries to their parsers in list order; false when an entry cannot be
    // read, which stops the parse at that entry (see lastParseError).
    bool ParseTitleData(const std::vector<PlayFabEntry>& i_Entries);
    // Adds the texts of one localisation key to the text table. Throws on a malformed document.
    static void ParseLocalizations(const std::optional<std::string>& i_Text);
    // Adds the placements of one target-set document to a range. Throws on a malformed document.
    static void ParseSceneryTargets(ksTDScenery* i_Scenery, const std::optional<std::string>& i_Text);
    // What stopped the last parse; "" after one that succeeded.
    const std::string& lastParseError() const { return m_LastParseError; }

    // Empties the stores for a new session, except the three a restart keeps: the content
    // delivery switch, the free coins and the bundle address.
    void ClearData();

    const ksTDAchievements& achievements() const { return m_Achievements; }
    ksTDAchievements& achievements() { return m_Achievements; }
    const ksTDAds& ads() const { return m_Ads; }
    const ksTDApplicationCDN& applicationCDN() const { return m_ApplicationCDN; }
    const ksTDClientVersion& clientVersion() const { return m_ClientVersion; }
    const ksTDFreeCoins& freeCoins() const { return m_FreeCoins; }
    const ksTDAssetBundlesConfig& assetBundlesConfig() const { return m_AssetBundlesConfig; }
    const ksTDAssetBundles& assetBundles() const { return m_AssetBundles; }
    const ksTDAssetBundlesInfo& assetBundlesInfo() const { return m_AssetBundlesInfo; }
    const ksTDCrates& crates() const { return m_Crates; }
    const ksTDCreditShop& creditShop() const { return m_CreditShop; }
    const ksTDDailyBonus& dailyBonus() const { return m_DailyBonus; }
    const ksTDDailyBonusExtra& dailyBonusExtra() const { return m_DailyBonusExtra; }
    const ksTDPlayerLevels& playerLevels() const { return m_PlayerLevels; }
    ksTDPlayerLevels& playerLevels() { return m_PlayerLevels; }
    const ksTDShootTexts& shootTexts() const { return m_ShootTexts; }
    const ksTDTargets& targets() const { return m_Targets; }
    const ksTDSceneries& sceneries() const { return m_Sceneries; }
    ksTDSceneries& sceneries() { return m_Sceneries; }
    const ksTDReplayConfig& replayConfig() const { return m_ReplayConfig; }
    const ksTDWeapons& weapons() const { return m_Weapons; }
    const ksTDTrajectories& trajectories() const { return m_Trajectories; }
    const ksTDSpeeds& speeds() const { return m_Speeds; }
    const ksTDRarities& rarities() const { return m_Rarities; }
    const ksTDSights& sights() const { return m_Sights; }
    const ksTDPrecisions& precisions() const { return m_Precisions; }
    const ksTDZoomCollection& zoomCollection() const { return m_ZoomCollection; }
    const ksTDReliabilities& reliabilities() const { return m_Reliabilities; }
    const ksTDRanges& ranges() const { return m_Ranges; }
    const ksTDMaintenanceLevels& maintenanceLevels() const { return m_MaintenanceLevels; }
    const ksTDWeaponValueIntervals& weaponValueIntervals() const { return m_WeaponValueIntervals; }
    const ksTDTapjoySettings& tapjoySettings() const { return m_TapjoySettings; }
    const ksTDCloudScriptConfig& cloudScriptConfig() const { return m_CloudScriptConfig; }
    ksTDCloudScriptConfig& cloudScriptConfig() { return m_CloudScriptConfig; }
    ksTDPremiumTournamentsConfig& premiumTournamentsConfig() { return m_PremiumTournamentsConfig; }
    const ksTDPremiumTournamentsConfig& premiumTournamentsConfig() const { return m_PremiumTournamentsConfig; }
    const ksTDTournamentRewards& tournamentRewards() const { return m_TournamentRewards; }

    // Readers of the achievement catalogue and the experience table (absent text for a missing
    // value); each empties its store first. A value of the wrong JSON kind throws JsonReadError.
    void ParseAchievements(const std::optional<std::string>& i_Value);
    void ParsePlayerLevels(const std::optional<std::string>& i_Value);
    void ParsePremiumTournamentsConfig(const std::optional<std::string>& i_Value) { m_PremiumTournamentsConfig.Parse(i_Value); }
    void ParseTournamentRewards(const std::optional<std::string>& i_Value) { m_TournamentRewards.Parse(i_Value); }
    // The refresh of the configuration: the "pt_title_data" object of the tournaments'
    // title-data call, in the title-data layout. Throws JsonReadError like the parse.
    void UpdatePremiumTournamentsConfig(const nlohmann::json* i_Object) { m_PremiumTournamentsConfig.Read(i_Object); }

private:
    using Parser = void (*)(ksPlayFabTitleData& io_TitleData, const std::optional<std::string>& i_Text);
    struct KeyParser
    {
        const char* key;
        Parser parse;
    };
    static const std::vector<KeyParser>& KeyParsers();

    void ParseEntry(const PlayFabEntry& i_Entry, const std::vector<PlayFabEntry>& i_Entries);
    void AttachSceneryTargets(const std::vector<PlayFabEntry>& i_Entries);

    ksTDAchievements m_Achievements;
    ksTDAds m_Ads;
    ksTDApplicationCDN m_ApplicationCDN;
    ksTDClientVersion m_ClientVersion;
    ksTDFreeCoins m_FreeCoins;
    ksTDAssetBundlesConfig m_AssetBundlesConfig;
    ksTDAssetBundles m_AssetBundles;
    ksTDAssetBundlesInfo m_AssetBundlesInfo;
    ksTDCrates m_Crates;
    ksTDCreditShop m_CreditShop;
    ksTDDailyBonus m_DailyBonus;
    ksTDDailyBonusExtra m_DailyBonusExtra;
    ksTDPlayerLevels m_PlayerLevels;
    ksTDShootTexts m_ShootTexts;
    ksTDTargets m_Targets;
    ksTDSceneries m_Sceneries;
    ksTDReplayConfig m_ReplayConfig;
    ksTDWeapons m_Weapons;
    ksTDTrajectories m_Trajectories;
    ksTDSpeeds m_Speeds;
    ksTDRarities m_Rarities;
    ksTDSights m_Sights;
    ksTDPrecisions m_Precisions;
    ksTDZoomCollection m_ZoomCollection;
    ksTDReliabilities m_Reliabilities;
    ksTDRanges m_Ranges;
    ksTDMaintenanceLevels m_MaintenanceLevels;
    ksTDWeaponValueIntervals m_WeaponValueIntervals;
    ksTDTapjoySettings m_TapjoySettings;
    ksTDCloudScriptConfig m_CloudScriptConfig;
    ksTDPremiumTournamentsConfig m_PremiumTournamentsConfig;
    ksTDTournamentRewards m_TournamentRewards;

    std::string m_LastParseError;
    // Lets a download outlive the catalogue without calling into it.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
